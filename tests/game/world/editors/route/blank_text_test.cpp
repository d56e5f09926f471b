#include <gtest/gtest.h>

#include <string>

#include "game/world/editors/route/BlankText.h"

namespace {

// Plain ASCII takes a short way round the Unicode matcher; both ways must agree on what is blank.
TEST(BlankText, EmptyAndWhiteSpaceAreBlankWhateverTheScript) {
    struct Case {
        std::string text;
        bool blank;
    } cases[] = {
        {"", true},
        {" \t\n\v\f\r", true},
        {"  a ", false},
        {"\x1c", false},                      // a control character, not white space
        {"\xc2\xa0\xe3\x80\x80 ", true},      // no-break and ideographic spaces
        {" \xd0\x9b ", false},                // a Cyrillic letter between spaces
        {"x\xc2\xa0", false},                 // a letter first, then Unicode space
        {"\xff", false},                      // not UTF-8: its bytes are no white space
    };
    for (const auto& c : cases) EXPECT_EQ(IsEmptyOrWhiteSpace(c.text), c.blank) << '"' << c.text << '"';
}

}  // namespace
