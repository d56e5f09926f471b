// Every fixed text a scene shows, and every name a player reads, has its Russian and Ukrainian.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "content/scenes/mp_scene/MultiPlayerScene.h"
#include "content/ui/DisplayNames.h"
#include "content/ui/Widgets.h"
#include "engine/text/Json.h"
#include "support/ScreenTour.h"

namespace {

// Only text with at least one letter needs translating, so a caption such as "120" is passed over.
bool HasLetters(const std::string& s) {
    // The bytes are taken as unsigned because std::isalpha accepts no negative value other than
    // EOF, and UTF-8 bytes above 127 may be negative as plain char.
    for (unsigned char c : s)
        if (std::isalpha(c)) return true;
    return false;
}

TEST(Captions, EveryFixedTextAndDisplayNameIsTranslated) {
    // The visits come before FixedTexts() is read, so a text added to it while a scene is shown is
    // checked too.
    for (const test::TourScreen& screen : test::ShippedScreens()) {
        test::ScreenVisit visit(screen, 1280, 720);
        visit.Show();
    }
    test::ScreenVisit room({"room", content::kMultiPlayerScene, {}}, 1280, 720);
    room.Show();

    std::ifstream in(std::string(VELLMOR_CONTENT_DIR) + "/translations.json");
    const engine::json table = engine::json::parse(in);
    std::vector<std::string> texts(content::ui::FixedTexts().begin(), content::ui::FixedTexts().end());
    for (const char* id : {"suburban_emu", "airport_express", "redactor_car_coach", "additional_car_mail"})
        texts.push_back(content::ui::EnglishName(id));
    // A short or empty list would let the loop below pass having checked almost nothing.
    ASSERT_GT(texts.size(), 50u);
    for (const std::string& text : texts) {
        if (!HasLetters(text)) continue;
        // A missing row is reported without being dereferenced, and the loop goes on to the
        // remaining texts.
        const auto row = table.find(text);
        EXPECT_TRUE(row != table.end() && row->contains("ru") && row->contains("uk")) << "\"" << text << "\"";
    }
}

}  // namespace
