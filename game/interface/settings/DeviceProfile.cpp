/*
 * Answers memory and processor queries from the current runtime's override when one is set, and
 * from the device otherwise.
 */
#include "game/interface/settings/DeviceProfile.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"

DeviceProfile& DeviceProfile::Current() { return engine::Runtime::Current().Get<DeviceProfile>(); }

int DeviceProfile::SystemMemorySizeMb() {
    const auto& p = Current();
    // The optional is tested, not its number, so an override of 0 still counts.
    return p.memoryMb ? *p.memoryMb : engine::Device::SystemMemorySizeMb();
}

int DeviceProfile::ProcessorCount() {
    const auto& p = Current();
    return p.processorCount ? *p.processorCount : engine::Device::ProcessorCount();
}
