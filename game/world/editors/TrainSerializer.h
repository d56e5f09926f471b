#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/editors/RedactorCarriageData.h"

// The custom train record: Base64 of nine bytes per vehicle (flag, id, z), no header. The text
// is stored in train slots and sent to the other players of a room, so the reader treats it as
// untrusted.
class TrainSerializer {
public:
    static constexpr size_t EntrySize = 9;
    // No editor train comes near this; a longer record is someone else's mischief and would
    // only make every player in the room build thousands of cars.
    static constexpr size_t MaxVehicles = 256;

    static std::string Serialize(const std::vector<RedactorCarriageData>& dataList);
    // No value (and an error line in the log) for a text that is not Base64, a partial last
    // entry, a z position that is not a finite number, or more than MaxVehicles entries. The
    // ids and flags are left for the one who builds the train.
    static std::optional<std::vector<RedactorCarriageData>> Deserialize(std::string_view base64String);
};
