#pragma once
#include <string>
#include <string_view>

class ProhibitedWordFilter;

// What the lobby asks of a room name before it troubles the room service.
namespace RoomNameRules {

inline constexpr size_t kMaxNewNameLength = 18;    // characters, for a room being created
inline constexpr size_t kMaxJoinedNameLength = 30;  // characters, for a room joined by name

enum class Verdict { Ok, Blank, TooLong, InvalidCharacters, Unacceptable };

// Empty or white space only.
bool IsBlank(std::string_view name);
size_t Length(std::string_view name);
// Lower case, then the Latin and digit look-alikes as the Cyrillic letters they imitate, so a
// stem typed half in Latin letters is still found.
std::string ConvertLookAlikes(std::string_view name);
// The checks of a new room's name in their order: blank, length, angle brackets, stems.
Verdict CheckNewName(std::string_view name, const ProhibitedWordFilter& filter);
// The error text after "Error: " for a refused name; empty for Ok and Blank.
const char* Message(Verdict v);

}  // namespace RoomNameRules
