#pragma once
#include <optional>
#include <string>

namespace engine {

// Facts a runtime reports instead of the machine's, so tests can pose as a given phone.
struct DeviceOverrides {
    std::optional<int> memoryMb;
    std::optional<int> processorCount;
};

// What the game asks of the device it runs on.
class Device {
public:
    // The current runtime's overrides; empty fields are answered by the machine.
    static DeviceOverrides& Overrides();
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
