#pragma once
#include <string>

namespace engine {

// What the game asks of the device it runs on.
class Device {
public:
    // A random identifier made on first use and kept in the data folder ("device-id"), so it
    // stays the same across runs of this installation.
    static std::string UniqueIdentifier();
    // Physical memory in megabytes.
    static int SystemMemorySizeMb();
    static int ProcessorCount();
    // Local wall-clock time as "HH:MM:SS".
    static std::string LocalTimeText();
};

}  // namespace engine
