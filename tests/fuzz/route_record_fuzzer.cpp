#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Base64.h"
#include "engine/text/Utf8.h"
#include "game/world/editors/RouteSerializer.h"

namespace {
uint32_t NameLength(std::string_view record) {
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<unsigned char>(record[i])) << (8 * i);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view raw(reinterpret_cast<const char*>(data), size);

    // The input as the text itself: a slot can hold anything.
    (void)RouteSerializer::Deserialize(raw);

    // The input as the decoded record, so the length checks see every N and C.
    const std::string text = engine::base64::Encode(raw);
    auto route = RouteSerializer::Deserialize(text);
    if (!route) return 0;
    const std::string& name = route->GetName();
    if (!engine::utf8::IsValid(name)) __builtin_trap();

    // A record accepted with its name untouched is written back byte for byte, and whatever was
    // read once reads back unchanged.
    const std::string written = RouteSerializer::Serialize(*route);
    bool nameUntouched = NameLength(raw) == name.size() && raw.substr(4, name.size()) == name;
    if (nameUntouched && written != text) __builtin_trap();
    auto again = RouteSerializer::Deserialize(written);
    if (!again || *again != *route) __builtin_trap();
    return 0;
}
