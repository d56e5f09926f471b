#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/editors/RedactorCarriageData.h"

// The custom train record: Base64 of nine bytes per vehicle (flag, id, z), no header. The text
// is stored in train slots and sent to the other players of a room, so the reader treats it as
// untrusted. Neither side logs: a refusal gives no value and, when asked for, the reason, and
// the caller says what it was doing.
class TrainSerializer {
public:
    static constexpr size_t EntrySize = 9;
    // No editor train comes near this; a longer record is someone else's mischief and would
    // only make every player in the room build thousands of cars.
    static constexpr size_t MaxVehicles = 256;
    // The editor places a train of MaxVehicles along z around the origin, well inside this; a
    // position farther out lies beyond the world the consist and the physics are built for.
    static constexpr float MaxAbsPosition = 10000.0f;

    // No value for a train the reader would refuse (more than MaxVehicles vehicles, a position
    // that is not a finite number), so no slot ever holds a record the game cannot read back.
    static std::optional<std::string> Serialize(const std::vector<RedactorCarriageData>& dataList,
                                                std::string* why = nullptr);
    // No value for a text that is not Base64, a partial last entry, a z position that is not a
    // finite number or lies beyond MaxAbsPosition, or more than MaxVehicles entries. The ids and flags are left for the one
    // who builds the train.
    static std::optional<std::vector<RedactorCarriageData>> Deserialize(std::string_view base64String,
                                                                        std::string* why = nullptr);
};
