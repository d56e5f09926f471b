/*
 * Converts a custom route to and from its Base64 record. Serialize sizes the buffer once and fills
 * it front to back. Deserialize checks each stored length against the decoded size before using
 * it, so a damaged record gives no route instead of a read past the end.
 */
#include "game/world/editors/RouteSerializer.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Base64.h"
#include "engine/text/Utf8.h"
#include "game/world/editors/RecordBytes.h"

namespace {
constexpr size_t HeaderBytes = 8;  // the name length and the location count
}

std::string RouteSerializer::Serialize(const RedactorRouteData& routeData) {
    const std::string& name = routeData.GetName();
    const std::vector<int32_t>& indexes = routeData.GetLocationIndexes();
    // The name "Ab" with three locations takes 2 + 12 + 8 = 22 bytes: the name length at 0, the
    // name at 4, the count at 6 and the indexes at 10, 14 and 18.
    std::string bytes(name.size() + 4 * indexes.size() + HeaderBytes, '\0');
    RecordBytes::PutI32(bytes, 0, static_cast<int32_t>(name.size()));
    bytes.replace(4, name.size(), name);
    size_t at = 4 + name.size();
    RecordBytes::PutI32(bytes, at, static_cast<int32_t>(indexes.size()));
    at += 4;
    for (int32_t index : indexes) {
        RecordBytes::PutI32(bytes, at, index);
        at += 4;
    }
    return engine::base64::Encode(bytes);
}

std::optional<RedactorRouteData> RouteSerializer::Deserialize(std::string_view base64String) {
    std::optional<std::string> decoded = engine::base64::Decode(base64String);
    if (!decoded) {
        engine::Log::Error("[RouteSaveManager] Ошибка десериализации маршрута: the text is not valid Base64");
        return std::nullopt;
    }
    const std::string& bytes = *decoded;
    if (bytes.size() < HeaderBytes) return std::nullopt;

    // Lengths are compared in 64 bits: N and C come from the text and may be near 2^31, where
    // N + 4C + 8 no longer fits in 32.
    const uint64_t total = bytes.size();
    const int32_t n = RecordBytes::GetI32(bytes, 0);
    // Requiring room for the whole header as well as the name means the count at 4 + n can be read
    // below.
    if (n < 0 || total < static_cast<uint64_t>(n) + HeaderBytes) {
        engine::Log::Error("[RouteSaveManager] Повреждённые данные имени маршрута.");
        return std::nullopt;
    }
    // Later offsets use this stored length and not name.size(), because repairing the name can
    // change its size: U+FFFD alone takes three bytes in UTF-8.
    const size_t nameLength = static_cast<size_t>(n);
    std::string name = bytes.substr(4, nameLength);
    // Keep the name valid UTF-8 for the labels that show it; broken sequences become U+FFFD.
    name = engine::utf8::MakeValid(name);

    const int32_t c = RecordBytes::GetI32(bytes, 4 + nameLength);
    // The sizes must match exactly, so trailing bytes are refused too. This also bounds c by the
    // data present before the vector is allocated.
    if (c < 0 || static_cast<uint64_t>(n) + 4 * static_cast<uint64_t>(c) + HeaderBytes != total) {
        engine::Log::Error("[RouteSaveManager] Повреждённые данные списка локаций.");
        return std::nullopt;
    }
    std::vector<int32_t> indexes(static_cast<size_t>(c));
    for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = RecordBytes::GetI32(bytes, HeaderBytes + nameLength + 4 * i);
    return RedactorRouteData(std::move(name), std::move(indexes));
}
