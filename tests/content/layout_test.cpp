// The interface of every shipped screen, checked as a player sees it at the window sizes the
// game is played at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/ObjectPicture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/LayoutCheck.h"
#include "support/ScreenTour.h"

namespace {

using engine::GameObject;

struct Size {
    int w, h;
};
// Other tests pick from this list by position: the language and fault tests use the first size,
// the picture tests the second. Reordering it changes what they cover.
const Size kSizes[] = {{1280, 720}, {800, 600}, {1920, 1080}};

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += "  " + l + "\n";
    return s;
}

// One test a screen and size, so that each stays short on a busy machine.
class LayoutTest : public ::testing::TestWithParam<std::tuple<size_t, Size>> {};

// The parameter is a position in ShippedScreens() paired with a window size; at() throws if the
// position is past the end.
TEST_P(LayoutTest, TheScreenIsReadableAndPressable) {
    const test::TourScreen& screen = test::ShippedScreens().at(std::get<0>(GetParam()));
    const Size size = std::get<1>(GetParam());
    test::ScreenVisit run(screen, size.w, size.h);
    run.Show();
    const auto problems = test::CheckLayout(run.h.rt());
    EXPECT_TRUE(problems.empty()) << screen.name << " at " << size.w << "x" << size.h << ":\n" << Lines(problems);
}

// The range stops before size(), so a screen added to the list is tested at each size with no
// change here. Ten screens would give thirty tests.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Combine(::testing::Range<size_t>(0, test::ShippedScreens().size()),
                                            ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                             // The test's name is built from the screen's name and the size,
                             // ending for example in "_1280x720". GoogleTest wants such names
                             // unique and made of letters, digits and underscores, which binds the
                             // screens' names as well.
                             const Size size = std::get<1>(info.param);
                             return std::string(test::ShippedScreens().at(std::get<0>(info.param)).name) + "_" +
                                    std::to_string(size.w) + "x" + std::to_string(size.h);
                         });

// Russian and Ukrainian texts run longer than the English; they still fit.
class LayoutInOtherLanguages : public ::testing::TestWithParam<std::tuple<size_t, int>> {};

TEST_P(LayoutInOtherLanguages, TheScreenIsReadable) {
    const test::TourScreen& screen = test::ShippedScreens().at(std::get<0>(GetParam()));
    const int lang = std::get<1>(GetParam());
    test::ScreenVisit run(screen, kSizes[0].w, kSizes[0].h, lang);
    run.Show();
    const auto problems = test::CheckLayout(run.h.rt());
    EXPECT_TRUE(problems.empty()) << screen.name << " in language " << lang << ":\n" << Lines(problems);
}

// Language 0 is left out here, as LayoutTest passes no language.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutInOtherLanguages,
                         ::testing::Combine(::testing::Range<size_t>(0, test::ShippedScreens().size()),
                                            ::testing::Values(1, 2)),
                         [](const auto& info) {
                             // Any number but 1 is named "_uk", so adding a third language to the
                             // values needs a suffix of its own, or two tests would share a name.
                             return std::string(test::ShippedScreens().at(std::get<0>(info.param)).name) +
                                    (std::get<1>(info.param) == 1 ? "_ru" : "_uk");
                         });

// Where pictures can be drawn the train buttons carry them, and their captions move aside: the
// screens are checked again with a stand-in that hands back a plain picture for every request.
const char* const kLanguageTags[] = {"en", "ru", "uk"};
class LayoutWithPictures : public ::testing::TestWithParam<std::tuple<size_t, int>> {};

TEST_P(LayoutWithPictures, TheScreenIsReadableAndPressable) {
    const test::TourScreen& screen = test::ShippedScreens().at(std::get<0>(GetParam()));
    const int lang = std::get<1>(GetParam());
    test::ScreenVisit run(screen, kSizes[1].w, kSizes[1].h, lang);
    run.h.rt().Get<engine::PictureSource>().render = [](const std::vector<engine::PicturePart>&,
                                                         const engine::PictureView&, const engine::PictureShot& shot,
                                                         std::vector<uint8_t>& rgba, std::string*) {
        // Four bytes a pixel: a 2x2 shot gets 16 bytes, each 128, alpha included. The width is
        // widened to size_t first so that the product is not worked out in int.
        rgba.assign(static_cast<size_t>(shot.width) * shot.height * 4, 128);
        return true;
    };
    run.Show();
    const auto problems = test::CheckLayout(run.h.rt());
    EXPECT_TRUE(problems.empty()) << screen.name << " in language " << lang << ":\n" << Lines(problems);
}

// The language doubles as the index into kLanguageTags, so a value added here needs a tag there.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutWithPictures,
                         ::testing::Combine(::testing::Range<size_t>(0, test::ShippedScreens().size()),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             return std::string(test::ShippedScreens().at(std::get<0>(info.param)).name) + "_" +
                                    kLanguageTags[std::get<1>(info.param)];
                         });

// The check sees the faults it is there for: a button pushed off the screen, one moved over
// another, a caption too long for its button at the smallest size, and a dim caption.
TEST(LayoutCheck, FindsAButtonOffTheScreenOrOverAnotherAndTextThatCannotBeRead) {
    // In make, a is the PlaySubway button and b is OpenShop. The expected text is only the
    // beginning of the problem line that the fault must bring up.
    struct Fault {
        const char* what;
        std::function<void(GameObject* a, GameObject* b)> make;
        const char* expected;
    };
    const Fault faults[] = {
        {"off the screen", [](GameObject* a, GameObject*) {
             a->GetComponent<engine::RectTransform>()->SetAnchoredPosition({700, 0});
         }, "Canvas/PlaySubway: outside the screen"},
        {"over another", [](GameObject* a, GameObject* b) {
             // OpenShop takes PlaySubway's position, and the report is expected against
             // PlaySubway, the one left underneath.
             b->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
                 a->GetComponent<engine::RectTransform>()->anchoredPosition());
         }, "Canvas/PlaySubway: covered at its centre by Canvas/OpenShop"},
        {"too long", [](GameObject* a, GameObject*) {
             a->transform()->Find("Caption")->gameObject()->GetComponent<engine::TextLabel>()->SetText(
                 "A caption far too long to be read in a button of this size at any size of its letters");
         }, "Canvas/PlaySubway/Caption: \"A caption far"},
        {"dim", [](GameObject* a, GameObject*) {
             // Alpha stays at 1, so the colour alone has to bring the contrast report.
             a->transform()->Find("Caption")->gameObject()->GetComponent<engine::TextLabel>()->color = {0.2f, 0.3f, 0.45f, 1};
         }, "Canvas/PlaySubway/Caption: contrast"},
    };
    for (const Fault& f : faults) {
        // Each fault gets a fresh visit, so one fault cannot show up in the next one's report. The
        // first shipped screen has to contain both buttons, each with a Caption child.
        test::ScreenVisit run(test::ShippedScreens().front(), kSizes[0].w, kSizes[0].h);
        run.Show();
        // The untouched screen must have no problems, or a match below could have been there
        // before the fault was made. A failure here ends the whole test, leaving the later faults
        // untried.
        ASSERT_TRUE(test::CheckLayout(run.h.rt()).empty());
        {
            // This visit's runtime is the current one only while the buttons are looked up and
            // changed; the block closes the scope before the step.
            engine::Runtime::Scope scope(run.h.rt());
            f.make(test::Named(run.h, "PlaySubway"), test::Named(run.h, "OpenShop"));
        }
        // One step runs between the change and the check, so the check sees the screen as it
        // stands after an update.
        run.h.Step();
        const auto problems = test::CheckLayout(run.h.rt());
        bool found = false;
        // A result of 0 means the line starts with the expected text. "Canvas/PlaySubway: outside
        // the screen" is thus not matched by a line about "Canvas/PlaySubway/Caption". Further
        // problems are allowed, since one fault may cause several.
        for (const auto& p : problems) found = found || p.rfind(f.expected, 0) == 0;
        EXPECT_TRUE(found) << f.what << ": expected \"" << f.expected << "\" among\n" << Lines(problems);
    }
}

}  // namespace
