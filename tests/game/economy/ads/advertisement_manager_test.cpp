#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "game/economy/UIElementValidator.h"
#include "game/economy/ads/GlobalAdvertisementManager.h"
#include "game/economy/fixtures/CloudFixture.h"

namespace {

using engine::AdNetworkStandIn;
using GlobalMonetization::GlobalAdvertisementManager;
using GlobalMonetization::IAdEventHandler;

// Makes a missing number visible as text, so that a report without one can be compared like the
// others.
std::string Id(std::optional<int> id) { return id ? std::to_string(*id) : "none"; }

// Hears every report; acts (counts) only on its own number, as the game's handlers do.
class AdHandler : public engine::Component, public IAdEventHandler {
public:
    // The number this handler answers to. Reports for other numbers are heard but not acted on,
    // which lets a test tell delivery from response.
    int myId = 0;
    std::vector<std::string> heard;
    std::vector<std::string> acted;
    bool throwOnReport = false;
    void OnSuccess(std::optional<int> id) override { Hear("success(" + Id(id) + ")", id); }
    void OnFailure(std::optional<int> id, const std::string& m) override {
        Hear("failure(" + Id(id) + "," + m + ")", id);
    }

private:
    void Hear(const std::string& what, std::optional<int> id) {
        heard.push_back(what);
        if (id && *id == myId) acted.push_back(what);
        // Thrown only after the report is recorded, so a test can still see that the handler was
        // reached.
        if (throwOnReport) throw std::runtime_error("handler bug");
    }
};

class Adverts : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseFixtureSettings(h.rt());
        engine::Settings::Current().Set("adverts.rewardedUnitId", UIElementValidator::PrepareValidationToken("unit-7"));
        standIn = engine::AndroidBridge::Current().StandIn<AdNetworkStandIn>(AdNetworkStandIn::kClassName);
        standIn->script.expectedUnitId = "unit-7";
        // The manager starts as a child, so that a test can see it move to the top of the
        // hierarchy, where it outlives a scene change.
        auto* holder = engine::GameObject::Create("Holder");
        auto* go = engine::GameObject::Create("Ads", holder->transform());
        manager = go->AddComponent<GlobalAdvertisementManager>();
        h.Step();  // Start: the bridge is initialised and the first advert loads
    }
    // Creates a handler with its own object and registers it. The object can be destroyed
    // separately, which several tests rely on.
    AdHandler* Handler(int id) {
        auto* c = engine::GameObject::Create("handler")->AddComponent<AdHandler>();
        c->myId = id;
        manager->Init(c);
        return c;
    }
    test::Harness h;
    AdNetworkStandIn* standIn = nullptr;
    GlobalAdvertisementManager* manager = nullptr;
};

TEST_F(Adverts, TheFirstManagerIsKeptAcrossScenesUnderTheReceiverName) {
    EXPECT_EQ(GlobalAdvertisementManager::Instance(), manager);
    EXPECT_EQ(manager->gameObject()->name(), "AdMobReceiver");
    EXPECT_EQ(manager->transform()->parent(), nullptr);
    auto* second = engine::GameObject::Create("Ads2")->AddComponent<GlobalAdvertisementManager>();
    // The duplicate is marked for destruction as soon as it is added, before any frame runs.
    EXPECT_TRUE(second->gameObject()->IsDestroyPending());
    h.LoadScene("next", [] {});
    // The frames after the load give a wrongly kept duplicate or a second initialisation time to
    // show.
    h.StepFrames(3);
    EXPECT_EQ(GlobalAdvertisementManager::Instance(), manager);
    EXPECT_EQ(engine::GameObject::Find("AdMobReceiver"), manager->gameObject());
    EXPECT_EQ(standIn->Count("init"), 1);  // the duplicate initialised nothing
    EXPECT_EQ(standIn->calls.front(), "loadRewardedAd");
    EXPECT_TRUE(h.LogContains("[ADS] Native bridge initialized and load called"));
    EXPECT_TRUE(h.LogContains("[ADS] Ad loaded and ready to show."));
}

TEST_F(Adverts, EveryOutcomeReachesTheRequester) {
    // One scripted outcome and the report it must lead to. In the last row the outcome is a
    // reward, but no advert is ready, so the request is refused and the script is not reached.
    struct Row {
        AdNetworkStandIn::Outcome outcome;
        bool ready;
        std::string expected;
    };
    const Row rows[] = {
        {AdNetworkStandIn::Outcome::Reward, true, "success(1)"},
        {AdNetworkStandIn::Outcome::Skip, true, "failure(1,ad skipped)"},
        {AdNetworkStandIn::Outcome::FailToShow, true, "failure(1,Internal error)"},
        {AdNetworkStandIn::Outcome::Reward, false, "failure(1,not ready, view logs)"},
    };
    for (const auto& row : rows) {
        // Every row uses the number 1, so the old handler is destroyed at the end of the row and a
        // new one starts with empty lists.
        auto* handler = Handler(1);
        standIn->script.outcome = row.outcome;
        standIn->SetReady(row.ready);
        manager->ShowRewardedAd(1);
        h.StepFrames(3);
        ASSERT_EQ(handler->acted.size(), 1u) << row.expected;
        EXPECT_EQ(handler->acted[0], row.expected);
        // The mark must be cleared whatever the outcome; otherwise the next row would be refused
        // as busy.
        EXPECT_FALSE(manager->BusyOnAdId.has_value());
        engine::Destroy(handler->gameObject());
        h.Step();
    }
    EXPECT_TRUE(h.LogContains("[ADS] Reward received from native: 1"));
    EXPECT_TRUE(h.LogContains("[ADS] Ad opened on screen."));
    EXPECT_TRUE(h.LogContains("[ADS] Ad closed natively."));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "[ADS] Ad failed to show natively: Internal error"));
}

TEST_F(Adverts, NotReadyAnswersAtOnceAndLoadsAtMostEveryFiveSeconds) {
    auto* handler = Handler(4);
    standIn->SetReady(false);
    standIn->script.fill = false;
    // More than five seconds pass after the load made at start, so the limit no longer holds back
    // a new one.
    h.StepSeconds(5.2f);
    // Loads may already have happened by now, so the test compares with this count instead of a
    // fixed number.
    int loads = standIn->Count("loadRewardedAd");
    manager->ShowRewardedAd(4);
    EXPECT_EQ(handler->acted, std::vector<std::string>{"failure(4,not ready, view logs)"});  // before any frame
    EXPECT_EQ(standIn->Count("loadRewardedAd"), loads + 1);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "[ADS] Ad not ready. Triggering manual load..."));
    // Only two seconds have gone by since the last load, so the second request is refused without
    // starting another.
    h.StepSeconds(2);
    manager->ShowRewardedAd(4);
    EXPECT_EQ(standIn->Count("loadRewardedAd"), loads + 1);
    h.Step();
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "[ADS] Ad failed: No fill"));
}

// Two requesters in one scene (the editor and the train menu): a refused second request must
// not take the first one's reward away from it.
TEST_F(Adverts, ASecondRequestIsRefusedAndTheFirstKeepsItsReward) {
    for (bool secondReady : {true, false}) {
        SCOPED_TRACE(secondReady ? "an advert ready" : "none ready");
        auto* first = Handler(1);
        auto* second = Handler(2);
        // This outcome sends no report, so the first request stays open and its mark stays set.
        standIn->script.outcome = AdNetworkStandIn::Outcome::Silent;  // the first advert is still on screen
        manager->ShowRewardedAd(1);
        ASSERT_EQ(manager->BusyOnAdId, 1);
        standIn->SetReady(secondReady);
        manager->ShowRewardedAd(2);
        // Readiness is examined before the busy mark: with no advert ready the answer is "not
        // ready", although a request is in progress.
        EXPECT_EQ(second->acted, std::vector<std::string>{secondReady ? "failure(2,ad system busy)"
                                                                      : "failure(2,not ready, view logs)"});
        EXPECT_EQ(manager->BusyOnAdId, 1);
        // Calls the manager as the native side would, with the number as text, because the silent
        // script sends nothing by itself.
        manager->OnRewardReceived("1");
        EXPECT_EQ(first->acted, std::vector<std::string>{"success(1)"});
        EXPECT_EQ(second->acted.size(), 1u);
        EXPECT_FALSE(manager->BusyOnAdId.has_value());
        engine::Destroy(first->gameObject());
        engine::Destroy(second->gameObject());
        h.Step();
    }
}

TEST_F(Adverts, HandlersRegisterOnceAndDestroyedOnesAreDropped) {
    auto* a = Handler(1);
    // Registering the same handler again must not add it twice, or it would hear each report
    // twice.
    manager->Init(a);
    auto* gone = Handler(2);
    EXPECT_EQ(manager->handlerCount(), 2u);
    engine::Destroy(gone->gameObject());
    h.Step();
    // The count is read only after another request, so the test asks for no earlier moment at
    // which a destroyed handler is dropped.
    manager->ShowRewardedAd(1);
    EXPECT_EQ(manager->handlerCount(), 1u);
    h.StepFrames(2);
    EXPECT_EQ(a->heard, std::vector<std::string>{"success(1)"});
}

TEST_F(Adverts, BridgeFailuresAreLoggedAndNeverStopTheGame) {
    auto* handler = Handler(3);
    standIn->script.throwOn = {"showRewardedAd"};
    standIn->SetReady(true);
    manager->ShowRewardedAd(3);
    EXPECT_EQ(handler->acted.size(), 1u);
    // Only the start is compared because the rest of the message comes from the exception. A
    // result of 0 from rfind means the text begins with this prefix.
    EXPECT_EQ(handler->acted[0].rfind("failure(3,", 0), 0u);
    // The failed call must clear the mark; the request below would otherwise meet a busy manager.
    EXPECT_FALSE(manager->BusyOnAdId.has_value());
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "[ADS] Error showing ad: "));

    standIn->script.throwOn = {"isRewardedAdReady"};
    manager->ShowRewardedAd(3);
    // A readiness check that throws counts as not ready, so the requester still gets an answer.
    EXPECT_EQ(handler->acted.back(), "failure(3,not ready, view logs)");
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "[ADS] Error checking readiness: "));
}

// Uses its own harness because the fixture would have initialised the bridge successfully before
// the failure could be scripted.
TEST(AdvertBridge, AFailedInitialisationIsRetriedByTheNextInit) {
    test::Harness h;
    test::UseFixtureSettings(h.rt());
    auto* standIn = engine::AndroidBridge::Current().StandIn<AdNetworkStandIn>(AdNetworkStandIn::kClassName);
    standIn->script.throwOn = {"init"};
    auto* manager = engine::GameObject::Create("Ads")->AddComponent<GlobalAdvertisementManager>();
    h.Step();
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "[ADS] Bridge Error: java.lang.IllegalStateException"));
    standIn->script.throwOn.clear();
    // No handler is given; the call serves only to try the initialisation again.
    manager->Init(nullptr);
    EXPECT_TRUE(h.LogContains("[ADS] Native bridge initialized and load called"));
    // The count is taken after the retry, so it doesn't matter whether the failed attempt was
    // counted. Another Init must leave it unchanged.
    int inits = standIn->Count("init");
    manager->Init(nullptr);
    EXPECT_EQ(standIn->Count("init"), inits);
}

TEST_F(Adverts, AHandlerThatThrowsStopsTheOnesBehindItAndKeepsTheMark) {
    auto* bad = Handler(1);
    // Handlers are told in the order they registered, so this one comes after the one that throws.
    auto* behind = Handler(2);
    bad->throwOnReport = true;
    standIn->SetReady(true);
    manager->ShowRewardedAd(1);
    h.StepFrames(2);
    EXPECT_EQ(bad->heard.front(), "success(1)");
    EXPECT_TRUE(behind->heard.empty());
    // The exception leaves the report before the mark is cleared, so the number of the request is
    // still there.
    EXPECT_EQ(manager->BusyOnAdId, 1);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "handler bug"));
}

}  // namespace
