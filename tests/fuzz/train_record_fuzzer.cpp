#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Base64.h"
#include "game/world/editors/TrainSerializer.h"

namespace {

// What the reader must decide for these decoded bytes, worked out independently of it.
bool ShouldRead(std::string_view bytes) {
    if (bytes.size() % TrainSerializer::EntrySize != 0) return false;
    if (bytes.size() / TrainSerializer::EntrySize > TrainSerializer::MaxVehicles) return false;
    for (size_t at = 5; at < bytes.size(); at += TrainSerializer::EntrySize) {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        const float z = std::bit_cast<float>(bits);
        if (!std::isfinite(z) || std::fabs(z) > TrainSerializer::MaxAbsPosition) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view raw(reinterpret_cast<const char*>(data), size);

    // The input as the text itself: a slot or a room message can hold anything.
    if (auto train = TrainSerializer::Deserialize(raw)) {
        if (train->size() > TrainSerializer::MaxVehicles) __builtin_trap();
    }

    // The input as the decoded record, so the entry walk sees every length and bit pattern.
    const std::string text = engine::base64::Encode(raw);
    auto train = TrainSerializer::Deserialize(text);
    if (train.has_value() != ShouldRead(raw)) __builtin_trap();
    if (!train) return 0;
    if (train->size() * TrainSerializer::EntrySize != size) __builtin_trap();
    // Writing what was read and reading it again gives the same train (flags other than 0 and
    // 1 come back as 1, which the comparison of entries already allows for).
    auto written = TrainSerializer::Serialize(*train);
    if (!written) __builtin_trap();
    auto again = TrainSerializer::Deserialize(*written);
    if (!again || *again != *train) __builtin_trap();
    return 0;
}
