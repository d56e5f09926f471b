/*
 * Covers two components that read distance and coins from the store: one shows them on labels, the
 * other sends them to the account. The label test changes the store and waits for the next
 * refresh. The push test adds a log-in and then a connection in turn, and checks whether a request
 * is in flight.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/progress/CloudGameStatsUpdater.h"
#include "game/economy/progress/StatsMonitor.h"
#include "ProgressFixture.h"

using namespace engine;

namespace {

TEST(StatsMonitor, LabelsFollowTheStoredValuesWithinHalfASecond) {
    test::Harness h;
    TextLabel *coins = nullptr, *km = nullptr;
    h.LoadScene("drive", [&] {
        coins = GameObject::Create("coins")->AddComponent<TextLabel>();
        km = GameObject::Create("km")->AddComponent<TextLabel>();
        auto* m = GameObject::Create("stats")->AddComponent<StatsMonitor>();
        m->coins = coins;
        m->km = km;
    });
    h.Step();
    EXPECT_EQ(coins->text(), "0");
    EXPECT_EQ(km->text(), "0");
    for (auto [c, k] : {std::pair{150, 7}, {-3, 2147483647}}) {
        h.store().SetInt("coins", c);
        h.store().SetInt("km", k);
        // Just over the half second within which the labels have to catch up.
        h.StepSeconds(0.52f);
        EXPECT_EQ(coins->text(), std::to_string(c));
        EXPECT_EQ(km->text(), std::to_string(k));
    }
}

using StatsPush = test::ProgressAgainstBackend;

TEST_F(StatsPush, PushesDistanceAndCoinsOnlyWithAConnectionAndALogIn) {
    Cloud::CloudGameStatsUpdater* updater = nullptr;
    h.LoadScene("drive", [&] { updater = GameObject::Create("push")->AddComponent<Cloud::CloudGameStatsUpdater>(); });
    h.Step();
    h.store().SetInt("km", 9);
    updater->UpdateStatsFromPrefs();  // no log-in yet
    EXPECT_TRUE(Idle());

    Register("pusher", 1, 2, "sk1/", "");
    // With the log-in now stored, the missing connection is the only thing that can hold back the
    // next push.
    h.store().SetInt("coins", 11);
    HttpClient::SetReachableOverride(false);
    updater->UpdateStatsFromPrefs();
    EXPECT_TRUE(Idle());
    HttpClient::SetReachableOverride(true);
    updater->UpdateStatsFromPrefs();
    EXPECT_FALSE(Idle());
    ASSERT_TRUE(test::StepUntil(h, [&] { return Idle(); }));
    // Distance and coins replace the registered 1 and 2, while sk1 stays because the push does not
    // touch the owned lists.
    EXPECT_EQ(Fetch("pusher"), "OnGetAllUserDataSuccess(9,11,sk1/,,0)");
}

}  // namespace
