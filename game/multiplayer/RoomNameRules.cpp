/*
 * Judges a new room's name without changing it: CheckNewName runs the cheap checks first and
 * returns the first that fails. Only the word check sees the converted copy from
 * ConvertLookAlikes.
 */
#include "game/multiplayer/RoomNameRules.h"

#include "engine/text/Regex.h"
#include "engine/text/Utf8.h"
#include "game/multiplayer/ProhibitedWordFilter.h"

namespace RoomNameRules {

bool IsBlank(std::string_view name) {
    static const engine::Regex blank("^\\s*$");
    auto r = blank.IsMatch(name);
    // A name the matcher cannot read is not called blank, so it goes on to the later checks.
    return r.ok() && r.value;
}

size_t Length(std::string_view name) { return engine::utf8::Length(name); }

std::string ConvertLookAlikes(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char32_t c : engine::utf8::Decode(name)) {
        // Only Latin letters need lowering: the stems are searched without regard to case.
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        // Runs after lowering, so lower-case cases are enough: "COPE" becomes Cyrillic "соре" and
        // "306" becomes "зоб". Characters without a look-alike pass through unchanged.
        switch (c) {
        case 'a': c = U'а'; break;
        case 'o': c = U'о'; break;
        case 'e': c = U'е'; break;
        case 'c': c = U'с'; break;
        case 'p': c = U'р'; break;
        case 'x': c = U'х'; break;
        case 'y': c = U'у'; break;
        case '0': c = U'о'; break;
        case '3': c = U'з'; break;
        case '6': c = U'б'; break;
        default: break;
        }
        engine::utf8::Append(out, c);
    }
    return out;
}

Verdict CheckNewName(std::string_view name, const ProhibitedWordFilter& filter) {
    if (IsBlank(name)) return Verdict::Blank;
    // Counts characters rather than bytes, so 18 Cyrillic letters still pass and 19 do not.
    if (Length(name) > kMaxNewNameLength) return Verdict::TooLong;
    if (name.find_first_of("<>") != std::string_view::npos) return Verdict::InvalidCharacters;
    if (filter.Matches(ConvertLookAlikes(name))) return Verdict::Unacceptable;
    return Verdict::Ok;
}

const char* Message(Verdict v) {
    switch (v) {
    case Verdict::TooLong: return "Room name is too long!";
    case Verdict::InvalidCharacters: return "Invalid characters in room name!";
    case Verdict::Unacceptable: return "Unacceptable room name!";
    default: return "";
    }
}

}  // namespace RoomNameRules
