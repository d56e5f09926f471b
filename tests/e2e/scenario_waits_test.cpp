// The scripted player's branches and its waits for answers from other processes.
#include <gtest/gtest.h>

#include <chrono>

#include "content/scenario/ScenarioPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "game/economy/fixtures/CloudFixture.h"
#include "support/Harness.h"

namespace {

using Clock = std::chrono::steady_clock;

// Shows the object "Answered" once its request has ended, however it ended.
class AnswerWatch : public engine::Component {
public:
    std::shared_ptr<engine::HttpRequest> request;
    engine::GameObject* answered = nullptr;
    void Update() override {
        if (request && request->isDone()) answered->SetActive(true);
    }
};

class ScenarioWaits : public ::testing::Test {
protected:
    bool Play(const std::string& script) {
        content::ScenarioPlayer player(h.rt(), h.frameDt(), [this](const std::string& l) { lines.push_back(l); });
        std::string error;
        if (!player.Parse(script, &error)) {
            lines.push_back(error);
            return false;
        }
        return player.Run();
    }
    // A request to the silent server that ends as a transport error after timeoutMs of real time.
    void StartHungRequest(long timeoutMs) {
        engine::Runtime::Scope scope(h.rt());
        auto& http = engine::HttpClient::Current();
        http.SetTimeoutMs(timeoutMs);
        auto* answered = engine::GameObject::Create("Answered");
        answered->SetActive(false);
        auto* watch = engine::GameObject::Create("Watch")->AddComponent<AnswerWatch>();
        watch->answered = answered;
        watch->request = http.Get(server.baseUrl() + "/");
    }
    double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

    test::Harness h;
    // Never pumped: its port takes connections (the kernel's queue does) and never answers.
    test::RawHttpCapture server;
    std::vector<std::string> lines;
};

// Game time runs far ahead of the wall clock here: 20 s of it pass in a blink, long before
// the request's 300 ms are up. The wait must last for the answer.
TEST_F(ScenarioWaits, AWaitForAnAnswerFollowsTheWallClock) {
    StartHungRequest(300);
    EXPECT_TRUE(Play("until active Answered within 20s")) << (lines.empty() ? "" : lines.back());
}

TEST_F(ScenarioWaits, AnAnswerThatNeverComesStillFailsInBoundedTime) {
    StartHungRequest(60000);
    const auto start = Clock::now();
    EXPECT_FALSE(Play("until active Answered within 0.5s"));
    EXPECT_GE(Seconds(start), 0.5);
    EXPECT_LT(Seconds(start), 30.0);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("of real time"), std::string::npos) << lines.back();
}

TEST_F(ScenarioWaits, WithoutTheNetworkALimitIsGameTime) {
    // Nothing outside the process can change the condition: 100 s of game time, not of real time.
    const auto start = Clock::now();
    EXPECT_FALSE(Play("until active Answered within 100s"));
    EXPECT_LT(Seconds(start), 30.0);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("still false after 100"), std::string::npos) << lines.back();
    EXPECT_EQ(lines.back().find("real time"), std::string::npos) << lines.back();
}

// A player's second try: branches on what the screen shows now.
TEST_F(ScenarioWaits, IfRunsItsLinesOnlyWhenItsConditionHolds) {
    {
        engine::Runtime::Scope scope(h.rt());
        engine::GameObject::Create("Shown");
        engine::GameObject::Create("Retry")->AddComponent<engine::Button>()->SetInteractable(false);
    }
    ASSERT_TRUE(Play(R"(
        if active Shown
          log one
          if active Missing
            log never
          end
          log two
        end
        if interactable Retry
          log never
        end
        if interactable Missing or active Shown
          log three
        end
        repeat 2
          if not active Missing
            log again
          end
        end
    )"));
    EXPECT_EQ(lines, (std::vector<std::string>{"[scenario] one", "[scenario] two", "[scenario] three",
                                               "[scenario] again", "[scenario] again"}));
    std::string error;
    content::ScenarioPlayer player(h.rt(), h.frameDt(), [](const std::string&) {});
    EXPECT_FALSE(player.Parse("if active Shown\nlog x", &error));
    EXPECT_NE(error.find("line 1: if without end"), std::string::npos) << error;
    EXPECT_FALSE(player.Parse("if\nend", &error));
    EXPECT_NE(error.find("line 1: if needs a condition"), std::string::npos) << error;
}

}  // namespace
