#pragma once
#include <optional>

// The device facts the first-launch preset is chosen from. Each runtime may override them in its
// slot (tests pose as a given phone this way); without an override the device itself answers.
struct DeviceProfile {
    std::optional<int> memoryMb;
    std::optional<int> processorCount;

    static DeviceProfile& Current();
    static int SystemMemorySizeMb();
    static int ProcessorCount();
};
