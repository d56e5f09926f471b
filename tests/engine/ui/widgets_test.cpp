/*
 * Checks what a text label shows when rich text is on or off, and how an input field takes focus,
 * typed text, limits and read-only mode. Input field tests tap through the driver to give focus,
 * queue text in the input system and step a frame so that the field reads it. The field then
 * updates its label and calls the listeners, whose calls the fixture records in two lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/UiDriver.h"

using namespace engine;
using test::UiDriver;

namespace {

// Well-formed color and b tags are removed from the visible text. The i tag and a color whose
// value is not hexadecimal stay as literal characters, and text() returns the source string with
// its tags in both modes.
TEST(TextLabelTest, RichTextTagsAreStylingOnlyWhereEnabled) {
    test::Harness h;
    auto* label = GameObject::Create("l")->AddComponent<TextLabel>();
    const std::string text = "<color=#FF8800>Speed</color> <b>120</b> <i>km</i> <color=#XYZ123>";
    label->SetText(text);
    EXPECT_EQ(label->VisibleText(), text);
    label->supportRichText = true;
    EXPECT_EQ(label->VisibleText(), "Speed 120 <i>km</i> <color=#XYZ123>");
    EXPECT_EQ(label->text(), text);
}

struct InputFieldTest : ::testing::Test {
    test::Harness h;
    UiDriver ui{h};
    Canvas* canvas = UiDriver::MakeCanvas();
    InputField* field = nullptr;
    TextLabel* shown = nullptr;
    std::vector<std::string> changed, ended;

    void SetUp() override {
        auto* rt = UiDriver::MakeImage("field", canvas->transform(), {0, 0}, {300, 50})->gameObject();
        field = rt->AddComponent<InputField>();
        shown = UiDriver::MakeRect("text", rt->transform(), {0, 0}, {280, 40})->gameObject()->AddComponent<TextLabel>();
        // The label covers most of the field, so it is taken out of raycasts and a tap at the
        // centre hits the field itself.
        shown->raycastTarget = false;
        field->textComponent = Ref<TextLabel>(shown);
        field->onValueChanged.AddListener([this](const std::string& s) { changed.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    // The text is handed over in one piece and read within one frame, so a call to Type leads to
    // at most one change notice here, however many characters it holds.
    void Type(const std::string& s) {
        InputSystem::Current().Text(s);
        h.Step();
    }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    ui.Tap(field->gameObject());
    ASSERT_TRUE(field->isFocused());
    Type("Пр");
    // The backspace is applied after the two letters before it and removes a whole character,
    // though a Cyrillic letter takes two bytes in UTF-8. The listener sees the outcome, "При", and
    // not the steps between.
    Type("ив\b");
    EXPECT_EQ(field->text(), "При");
    EXPECT_EQ(shown->text(), "При");
    EXPECT_EQ(changed, (std::vector<std::string>{"Пр", "При"}));
    InputSystem::Current().Key(KeyCode::Return, true);
    h.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"При"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    ui.Tap(field->gameObject());
    Type("a");
    // The field spans x 490 to 790 and y 335 to 385, so this tap lands on nothing. Losing focus
    // that way still reports the final text.
    ui.TapAt({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"a"}));
}

TEST_F(InputFieldTest, LimitReadOnlyAndSilentSet) {
    field->characterLimit = 3;
    // The limit also holds for text set by code: six characters are cut to three, and the listener
    // is told the shortened text.
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abc");
    field->SetTextWithoutNotify("xy");
    EXPECT_EQ(changed, (std::vector<std::string>{"abc"}));
    // The silent set skips the listener, yet the label still has to follow.
    EXPECT_EQ(shown->text(), "xy");
    field->readOnly = true;
    ui.Tap(field->gameObject());
    Type("z");
    EXPECT_EQ(field->text(), "xy");
    field->contentType = InputField::ContentType::Password;
    // Read-only stops typing but not SetText. The mask has one star per character and not per
    // byte: three letters, six bytes, three stars.
    field->SetText("пар");
    EXPECT_EQ(shown->text(), "***");
}

}  // namespace
