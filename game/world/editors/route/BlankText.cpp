#include "game/world/editors/route/BlankText.h"

#include "engine/text/Regex.h"

bool IsEmptyOrWhiteSpace(std::string_view text) {
    // Compiled once and never changed, so one copy serves every runtime.
    static const engine::Regex blank(R"(\s*)");
    // Text that is not well-formed UTF-8 holds bytes that are not white space.
    return blank.IsFullMatch(text).value;
}
