#include "game/world/editors/route/BlankText.h"

#include "engine/text/Regex.h"

bool IsEmptyOrWhiteSpace(std::string_view text) {
    // The editors ask every frame, mostly about empty or plain ASCII names; those are answered
    // here without the matcher, which allocates. Any other byte goes to the Unicode rules.
    bool ascii = true;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        if (c != ' ' && (c < '\t' || c > '\r')) return false;
    }
    if (ascii) return true;
    // Compiled once and never changed, so one copy serves every runtime.
    static const engine::Regex blank(R"(\s*)");
    // Text that is not well-formed UTF-8 holds bytes that are not white space.
    return blank.IsFullMatch(text).value;
}
