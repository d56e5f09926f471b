/*
 * Answers questions about the machine: a lasting random id, memory, processors and local time. The
 * id is looked for in the runtime's state, then in the stored file, and is generated last. Memory
 * and processor counts come from the overrides first and the system second.
 */
#include "engine/platform/Device.h"

#include <ctime>
#include <openssl/rand.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
constexpr const char* kIdFile = "device-id";

struct DeviceState {
    std::string id;
};

// Accepts exactly what UniqueIdentifier writes, 16 bytes as 32 lowercase hex digits; uppercase
// digits count as malformed.
bool LooksLikeId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

std::string Device::UniqueIdentifier() {
    auto& state = Runtime::Current().Get<DeviceState>();
    if (!state.id.empty()) return state.id;
    if (auto stored = Files::ReadAllText(kIdFile)) {
        std::string id = *stored;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (LooksLikeId(id)) return state.id = id;
        Log::Warning("Device: the stored device id is malformed; making a new one");
    }
    unsigned char raw[16];
    if (RAND_bytes(raw, sizeof raw) != 1) {
        Log::Error("Device: no randomness for a device id");
        // Nothing is cached here, so the next call tries again; callers must cope with an empty
        // id.
        return {};
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (unsigned char b : raw) {
        // High half first: the byte 0x3f becomes "3f".
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    std::string error;
    // If the write fails, the id still holds for this runtime, but a later one will not find it in
    // the file.
    if (!Files::WriteAllText(kIdFile, id + "\n", &error)) Log::Error("Device: cannot keep the device id: " + error);
    return state.id = id;
}

DeviceOverrides& Device::Overrides() { return Runtime::Current().Get<DeviceOverrides>(); }

int Device::SystemMemorySizeMb() {
    // TryCurrent lets this work with no runtime at all, in which case the machine answers.
    if (Runtime* rt = Runtime::TryCurrent())
        if (auto& o = rt->Get<DeviceOverrides>(); o.memoryMb) return *o.memoryMb;
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying, as the byte count can exceed a 32-bit long: 1048576 pages of
    // 4096 bytes give 4096 MB.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

int Device::ProcessorCount() {
    if (Runtime* rt = Runtime::TryCurrent())
        if (auto& o = rt->Get<DeviceOverrides>(); o.processorCount) return *o.processorCount;
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

std::string Device::LocalTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return buf;
}

}  // namespace engine
