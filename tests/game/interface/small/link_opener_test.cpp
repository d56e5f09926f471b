#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/small/LinkOpener.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using namespace engine;

namespace {

// A news button as a scene wires it; the runtime's hook records what would reach the browser.
struct LinkOpenerTest : ::testing::Test {
    test::Harness h;
    test::UiDriver ui{h};
    std::vector<std::string> opened;
    LinkOpener* opener = nullptr;
    Button* button = nullptr;

    void Build(const std::string& link) {
        h.rt().Get<OpenUrlState>().hook = [this](const std::string& url) { opened.push_back(url); };
        h.LoadScene("menu", [&, link] {
            Canvas* canvas = test::UiDriver::MakeCanvas();
            button = test::UiDriver::MakeButton("news", canvas->transform(), {0, 0});
            opener = button->gameObject()->AddComponent<LinkOpener>();
            opener->link = link;
            button->onClick.AddListener([o = Ref<LinkOpener>(opener)] { if (o) o->OpenTelegramChannel(); }, opener);
        });
    }
};

TEST_F(LinkOpenerTest, TapOpensTheConfiguredLink) {
    Build("https://t.me/tarnwickhub");
    ASSERT_TRUE(ui.Tap(button->gameObject()));
    EXPECT_EQ(opened, std::vector<std::string>{"https://t.me/tarnwickhub"});
}

// A system without an opener: the address is shown for the player to type into a browser.
TEST_F(LinkOpenerTest, WithNothingToOpenLinksTheAddressIsShown) {
    Build("https://t.me/tarnwickhub");
    auto* label = RectTransform::Create("address", button->transform()->parent())->gameObject()->AddComponent<TextLabel>();
    label->gameObject()->SetActive(false);
    opener->addressText = label;
    h.rt().Get<OpenUrlState>().hook = nullptr;
    const std::filesystem::path empty = h.dataDir() / "empty-bin";
    std::filesystem::create_directories(empty);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", empty.c_str(), 1);
    const bool tapped = ui.Tap(button->gameObject());
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(tapped);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "https://t.me/tarnwickhub");
}

TEST_F(LinkOpenerTest, EmptyLinkWarnsAndOpensNothing) {
    Build("");
    ASSERT_TRUE(ui.Tap(button->gameObject()));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "Link empty"));
}

TEST_F(LinkOpenerTest, OnlyHttpAndHttpsLinksReachTheBrowser) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/news?id=1", true},
        {"http://example.org", true},
        {"HTTPS://Example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"mailto:someone@example.org", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {" https://example.org", false},
        {"--version", false},
        {"httpx://example.org", false},
    };
    Build("unused");
    Runtime::Scope s(h.rt());
    for (const auto& c : cases) {
        opened.clear();
        h.rt().logCapture().Clear();
        EXPECT_EQ(OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(h.LogContains(LogLevel::Warning, "OpenURL refused"), !c.opens) << c.url;
        // The refused link itself is never echoed into the log.
        if (!c.opens) {
            EXPECT_FALSE(h.LogContains(c.url)) << c.url;
        }
    }
}

// Without a hook the link goes to "xdg-open" as one plain argument; a stand-in opener found
// first on PATH writes down what it received. Shell syntax in the link must arrive untouched.
TEST(OpenUrlLaunch, LinkIsOneArgumentWithNoShellInBetween) {
    test::Harness h;
    h.rt().Get<OpenUrlState>().hook = nullptr;  // this test launches the opener for real
    namespace fs = std::filesystem;
    fs::path bin = h.dataDir() / "bin";
    fs::create_directories(bin);
    fs::path out = h.dataDir() / "received.txt";
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (bin.string() + ":" + saved).c_str(), 1);

    const std::string link = "https://example.org/?q=$(touch%20x)&r=`id`;echo|cat";
    bool handed;
    {
        Runtime::Scope s(h.rt());
        handed = OpenURL(link);
    }
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(handed);
    // The stand-in runs beside the frame loop; frames are stepped until it has finished and
    // been reaped.
    EXPECT_TRUE(h.StepUntil(
        [&] { return fs::exists(out) && h.rt().Get<OpenUrlState>().children.empty(); }, 2000000));
    std::ifstream in(out);
    std::string count, received;
    std::getline(in, count);
    std::getline(in, received);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(received, link);
}

}  // namespace
