/*
 * Turns a train's vehicle list into Base64 text and back, with the same position checks on both
 * sides. Serialize checks the whole list before it writes a byte, and Deserialize checks length,
 * encoding and entry size before it reads the fields. Neither hands back a partial result: one bad
 * vehicle refuses the whole train.
 */
#include "game/world/editors/TrainSerializer.h"

#include <cmath>

#include "engine/text/Base64.h"
#include "game/world/editors/RecordBytes.h"

namespace {
// 256 entries of 9 bytes make 2304 bytes, which Base64 turns into 4 * 768 = 3072 characters. A
// text within that limit cannot decode to more than 256 entries, so Deserialize needs no separate
// count.
constexpr size_t MaxBytes = TrainSerializer::MaxVehicles * TrainSerializer::EntrySize;
// Base64 of MaxBytes; a longer text is refused before anything is decoded.
constexpr size_t MaxTextLength = 4 * ((MaxBytes + 2) / 3);

// NaN fails the comparison as well, so one test covers both.
bool InsideTheWorld(float z) { return std::fabs(z) <= TrainSerializer::MaxAbsPosition; }

// The nullopt converts to either function's optional type, so both can return this call directly.
std::nullopt_t Fail(std::string* out, const char* why) {
    if (out) *out = why;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> TrainSerializer::Serialize(const std::vector<RedactorCarriageData>& dataList,
                                                      std::string* why) {
    if (dataList.size() > MaxVehicles) return Fail(why, "the train has more than 256 vehicles");
    for (const RedactorCarriageData& e : dataList) {
        if (!std::isfinite(e.GetZPos())) return Fail(why, "a vehicle position is not a finite number");
        if (!InsideTheWorld(e.GetZPos())) return Fail(why, "a vehicle position lies beyond the world's bounds");
    }
    std::string bytes(EntrySize * dataList.size(), '\0');
    for (size_t k = 0; k < dataList.size(); ++k) {
        const RedactorCarriageData& e = dataList[k];
        // Entry 2 starts at byte 18: flag at 18, id at 19 to 22, z at 23 to 26.
        size_t at = EntrySize * k;
        bytes[at] = static_cast<char>(e.CheckIsLoc() ? 1 : 0);
        RecordBytes::PutI32(bytes, at + 1, e.GetID());
        RecordBytes::PutF32(bytes, at + 5, e.GetZPos());
    }
    return engine::base64::Encode(bytes);
}

std::optional<std::vector<RedactorCarriageData>> TrainSerializer::Deserialize(std::string_view base64String,
                                                                               std::string* why) {
    if (base64String.size() > MaxTextLength) return Fail(why, "the text is longer than any train of 256 vehicles");
    std::optional<std::string> decoded = engine::base64::Decode(base64String);
    if (!decoded) return Fail(why, "the text is not valid Base64");
    const std::string& bytes = *decoded;
    // Whole entries keep every fixed-offset read below inside the buffer; 20 bytes would leave 2
    // over and be refused.
    if (bytes.size() % EntrySize != 0) return Fail(why, "the last vehicle entry is incomplete");

    std::vector<RedactorCarriageData> list;
    list.reserve(bytes.size() / EntrySize);
    for (size_t at = 0; at < bytes.size(); at += EntrySize) {
        float z = RecordBytes::GetF32(bytes, at + 5);
        // A NaN or infinite position would spread through the consist placement and the
        // physics of every player who builds this train.
        if (!std::isfinite(z)) return Fail(why, "a vehicle position is not a finite number");
        if (!InsideTheWorld(z)) return Fail(why, "a vehicle position lies beyond the world's bounds");
        // Any nonzero flag byte reads as a locomotive, though Serialize writes only 0 or 1.
        list.emplace_back(bytes[at] != 0, RecordBytes::GetI32(bytes, at + 1), z);
    }
    return list;
}
