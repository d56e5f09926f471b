/*
 * Drives the start-up reconciliation of stored progress against the account record, from the ban
 * check through the fetch to the player's pick and its download or upload. A test prepares the
 * account and the local store, calls Enter to build the scene and run its first frame, then steps
 * until the window shows or the requests are done. The check happens once per run of the game, so
 * tests that need it again go through h.Restart() and then point the new runtime at the back end.
 * The scripted fixture replaces the real back end with canned answers for server failures.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/progress/CloudSaveActualizer.h"
#include "ProgressFixture.h"
#include "support/UiDriver.h"

using namespace engine;
using Cloud::CloudSaveActualizer;
using Cloud::Service;

namespace {

// The reconciliation's scene as authored: status line, ban screen and the conflict window with
// its two columns, pick buttons, outlines and a hidden next button.
class Reconciliation : public test::ProgressAgainstBackend {
protected:
    test::UiDriver ui{h};
    // Enter points these at the objects of the scene it has just loaded, so read them after Enter
    // and not across a Restart.
    CloudSaveActualizer* actualizer = nullptr;
    TextLabel *message = nullptr, *localStats = nullptr, *cloudStats = nullptr;
    GameObject *ban = nullptr, *window = nullptr, *localOutline = nullptr, *cloudOutline = nullptr;
    Button *pickLocal = nullptr, *pickCloud = nullptr, *next = nullptr;

    static TextLabel* Label(const char* name) { return GameObject::Create(name)->AddComponent<TextLabel>(); }

    // Loads the scene and runs its first frame, in which the reconciliation starts.
    void Enter() {
        h.LoadScene("menu", [&] {
            message = Label("message");
            localStats = Label("local stats");
            cloudStats = Label("cloud stats");
            ban = GameObject::Create("ban screen");
            ban->SetActive(false);
            Canvas* canvas = test::UiDriver::MakeCanvas();
            window = test::UiDriver::MakeRect("conflict window", canvas->transform(), {0, 0}, {1280, 720})->gameObject();
            pickLocal = test::UiDriver::MakeButton("local", window->transform(), {-300, 0});
            pickCloud = test::UiDriver::MakeButton("cloud", window->transform(), {300, 0});
            next = test::UiDriver::MakeButton("next", window->transform(), {0, -250});
            next->gameObject()->SetActive(false);
            localOutline = GameObject::Create("local outline");
            cloudOutline = GameObject::Create("cloud outline");
            localOutline->SetActive(false);
            cloudOutline->SetActive(false);
            window->SetActive(false);

            // The references are filled in while the scene is being built, ahead of the step
            // below, because the component starts in that step and already writes to them.
            actualizer = GameObject::Create("actualizer")->AddComponent<CloudSaveActualizer>();
            actualizer->messageText = message;
            actualizer->banLoader = ban;
            actualizer->saveConflictWindow = window;
            actualizer->localSaveStats = localStats;
            actualizer->cloudSaveStats = cloudStats;
            actualizer->selectLocal = pickLocal;
            actualizer->selectCloud = pickCloud;
            actualizer->selectLocalOutline = localOutline;
            actualizer->selectCloudOutline = cloudOutline;
            actualizer->buttonNext = next;
        });
        h.Step();
    }
    // Steps until every request of the reconciliation has been answered.
    void Settle() {
        // Idle just counts requests in flight, so a gap between the ban check and the fetch would
        // end this wait early. The extra step lets the frame after the last answer run before
        // texts are read.
        ASSERT_TRUE(test::StepUntil(h, [&] { return Idle(); }));
        h.Step();
    }
    // Adds to the store and leaves other keys as they are. Skins and items have one integer key
    // apiece, unlike the account's slash-terminated lists.
    void SetLocal(std::initializer_list<std::pair<const char*, int>> values) {
        for (auto [key, value] : values) h.store().SetInt(key, value);
    }
};

TEST_F(Reconciliation, ConflictPickingTheAccountRecordOverwritesTheStoredProgress) {
    Register("cloudpick", 50, 60, "sk1/sk2/", "item1/");
    SetLocal({{"km", 5}, {"coins", 7}, {"sk3", 1}, {"item9", 2}});
    Enter();
    ASSERT_TRUE(test::StepUntil(h, [&] { return window->activeSelf(); }));
    EXPECT_EQ(message->text(), "Welcome back, cloudpick!");
    EXPECT_EQ(cloudStats->text(), "KM: 50\nCoins: 60\nSkins: 2\nItems: 1\nMissions: 0");
    // item9 holds 2 and is not counted as an item here, yet the download below still resets it.
    EXPECT_EQ(localStats->text(), "KM: 5\nCoins: 7\nSkins: 1\nItems: 0\nMissions: 0");
    EXPECT_FALSE(next->gameObject()->activeSelf());

    // The player may change the pick before confirming.
    ASSERT_TRUE(ui.Tap(pickLocal->gameObject()));
    EXPECT_TRUE(localOutline->activeSelf());
    EXPECT_FALSE(cloudOutline->activeSelf());
    EXPECT_TRUE(next->gameObject()->activeSelf());
    EXPECT_EQ(actualizer->userChoice(), CloudSaveActualizer::UserChoice::LocalSave);
    ASSERT_TRUE(ui.Tap(pickCloud->gameObject()));
    EXPECT_FALSE(localOutline->activeSelf());
    EXPECT_TRUE(cloudOutline->activeSelf());
    EXPECT_EQ(actualizer->userChoice(), CloudSaveActualizer::UserChoice::CloudSave);

    ASSERT_TRUE(ui.Tap(next->gameObject()));
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(next->interactable());
    EXPECT_EQ(message->text(), "Data synchronized");
    EXPECT_TRUE(Idle());  // the download sends nothing
    EXPECT_FALSE(h.store().dirty());
    // The default of -1 tells a missing key from a stored zero: sk3 and item9 must be present with
    // 0, so the download overwrites what the account does not own instead of merging.
    for (auto [key, value] : {std::pair{"km", 50}, {"coins", 60}, {"sk1", 1}, {"sk2", 1}, {"sk3", 0}, {"item1", 1},
                              {"item9", 0}})
        EXPECT_EQ(h.store().GetInt(key, -1), value) << key;
}

TEST_F(Reconciliation, ConflictPickingTheStoredProgressUploadsItAsItIsWhenConfirmed) {
    Register("localpick", 50, 60, "sk1/sk2/", "item1/");
    SetLocal({{"km", 5}, {"coins", 7}, {"sk3", 1}});
    Enter();
    ASSERT_TRUE(test::StepUntil(h, [&] { return window->activeSelf(); }));
    ASSERT_TRUE(ui.Tap(pickLocal->gameObject()));
    // The window was filled with 7 coins. The record must end up with 8, which proves that the
    // upload reads the store at confirmation and not when the conflict was found.
    h.store().SetInt("coins", 8);  // earned while the window was open
    ASSERT_TRUE(ui.Tap(next->gameObject()));
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(message->text(), "Processing");
    ASSERT_TRUE(test::StepUntil(h, [&] { return message->text() == "Data synchronized"; }));
    // The upload replaces the whole record: sk1, sk2 and item1 are gone, not merged with sk3.
    EXPECT_EQ(Fetch("localpick"), "OnGetAllUserDataSuccess(5,8,sk3/,,0)");
    EXPECT_EQ(h.store().GetInt("km"), 5);

    // The next button works once, even if the scene shows the window again.
    window->SetActive(true);
    // The tap lands, but nothing goes in flight and the text stays, so no second upload has begun.
    ASSERT_TRUE(ui.Tap(next->gameObject()));
    EXPECT_TRUE(Idle());
    EXPECT_EQ(message->text(), "Data synchronized");
}

// The comparison uses the number of owned skins, not their names: sk1 and sk2 against sk3 and sk4
// is 2 against 2, and with equal km and coins no window opens.
TEST_F(Reconciliation, OwnedSetsOfEqualSizeCountAsTheSame) {
    Register("samecount", 5, 7, "sk1/sk2/", "");
    SetLocal({{"km", 5}, {"coins", 7}, {"sk3", 1}, {"sk4", 1}});
    Enter();
    Settle();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(message->text(), "Welcome back, samecount!");
    // The statistics are filled in for a conflict, so here the label keeps its initial empty text.
    EXPECT_EQ(cloudStats->text(), "");
}

// Records the stored side cannot match: a skin out of range and missions the game does not count.
TEST_F(Reconciliation, ARecordTheStoredSideCannotHoldConflictsAgainAfterTheDownload) {
    for (auto [user, skins, missions] : {std::tuple{"outofrange", "sk25/", 0}, {"missions", "", 2}}) {
        h.Restart();
        PointAtBackend();
        Register(user, 5, 7, skins, "", missions);
        h.store().Save();
        // The second pass is the telling one. The first download has made km and coins equal at 5
        // and 7, so what still differs is the skin count, 1 against 0, or the missions, 2 against
        // 0.
        for (int pass = 0; pass < 2; ++pass) {
            Enter();
            ASSERT_TRUE(test::StepUntil(h, [&] { return window->activeSelf(); })) << user << pass;
            ui.Tap(pickCloud->gameObject());
            ui.Tap(next->gameObject());
            h.Restart();  // the next run of the game
            PointAtBackend();
        }
    }
}

TEST_F(Reconciliation, OutcomesOfTheBanCheckAndTheFetch) {
    struct Row {
        const char* what;
        std::function<void()> before;
        const char* shown;
        bool banScreen;
    };
    const std::string device = Device::UniqueIdentifier();  // one data folder across the rows
    const Row rows[] = {
        {"no stored log-in", [] {}, "", false},
        {"unknown user", [] { Service::SetUsername("ghost"), Service::SetPassword("pw"); },
         "User not found, try log in again", false},
        {"unknown user, Russian", [&] {
             h.store().SetInt("lang", 1);
             Service::SetUsername("ghost"), Service::SetPassword("pw");
         },
         "Пользователь не найден, попробуйте войти снова", false},
        {"wrong password", [&] {
             // Registration stores the working password, so the stale one has to be set after it.
             Register("outcomes", 1, 1, "", "");
             Service::SetPassword("stale");
         },
         "Access denied, try log in again", false},
        {"banned", [&] {
             // The ban is tied to the device and nothing lifts it, so this row must stay last. The
             // unknown user shows that the ban check comes first: no "User not found" appears.
             Service::SetUsername("ghost"), Service::SetPassword("pw");
             server->Admin("--ban", device);
         },
         "", true},
    };
    for (const auto& row : rows) {
        // Saved before the restart so that the previous row's log-in and language do not carry
        // over.
        h.store().DeleteAll();
        h.store().Save();
        h.Restart();
        PointAtBackend();
        row.before();
        Enter();
        Settle();
        EXPECT_EQ(message->text(), row.shown) << row.what;
        EXPECT_EQ(ban->activeSelf(), row.banScreen) << row.what;
        EXPECT_FALSE(window->activeSelf()) << row.what;
    }
}

TEST_F(Reconciliation, RunsOncePerRunAtTheFirstStartWithAConnection) {
    Register("oncer", 50, 60, "", "");
    HttpClient::SetReachableOverride(false);
    Enter();
    EXPECT_EQ(message->text(), "Network error");
    EXPECT_TRUE(Idle());
    // A start without a connection leaves the flag unset, so the next Enter in the same run still
    // asks.
    EXPECT_FALSE(CloudSaveActualizer::HasCheckedSavesThisSession());

    HttpClient::SetReachableOverride(true);
    Enter();
    EXPECT_TRUE(CloudSaveActualizer::HasCheckedSavesThisSession());  // set as the ban check leaves
    ASSERT_TRUE(test::StepUntil(h, [&] { return window->activeSelf(); }));

    // Later starts in this run ask nothing and show nothing, but the window's buttons still work.
    Enter();
    EXPECT_TRUE(Idle());
    EXPECT_EQ(message->text(), "");
    // Opened by hand because the skipped check will not do it; the buttons must be wired up even
    // when a start asks nothing.
    window->SetActive(true);
    ASSERT_TRUE(ui.Tap(pickCloud->gameObject()));
    EXPECT_TRUE(cloudOutline->activeSelf());
    EXPECT_TRUE(next->gameObject()->activeSelf());

    // Without a connection and without a log-in nothing is shown.
    h.store().DeleteAll();
    h.store().Save();
    h.Restart();
    PointAtBackend();
    HttpClient::SetReachableOverride(false);
    // The missing log-in takes precedence over the missing connection, otherwise "Network error"
    // would show as above.
    Enter();
    EXPECT_EQ(message->text(), "");
}

// A back end answering through a scripted listener: the failures it cannot be made to give.
class ReconciliationScripted : public Reconciliation {
protected:
    test::RawHttpCapture capture;
    // Replaces the base SetUp, so requests go to the capture and not to the suite's shared back
    // end. No account is registered here; tests set the log-in directly.
    void SetUp() override {
        test::UseFixtureSettings(h.rt());
        test::UseBackend(h.rt(), capture.baseUrl(), "", "key");
    }
    // Passes the capture to StepUntil so that it is served while the game steps; waits in these
    // tests use this instead of Settle.
    bool Pump(const std::function<bool()>& pred) { return test::StepUntil(h, pred, &capture); }
};

TEST_F(ReconciliationScripted, AFailedBanCheckIsLoggedAndEndsTheRun) {
    Service::SetUsername("u");
    Service::SetPassword("pw");
    capture.status = 500;
    capture.body = "Server down";
    Enter();
    // Idle alone would also hold before the first request goes out, hence the second condition.
    ASSERT_TRUE(Pump([&] { return Idle() && !capture.requests.empty(); }));
    h.Step();
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "Server down"));
    EXPECT_EQ(message->text(), "");
    // One request means that the fetch is not attempted after a failed ban check.
    EXPECT_EQ(capture.requests.size(), 1u);
}

TEST_F(ReconciliationScripted, AFailedFetchShowsTheBackEndsText) {
    Service::SetUsername("u");
    Service::SetPassword("pw");
    capture.body = R"({"isBanned":false})";
    Enter();
    // The answer is swapped between the two requests: the ban check must already have been
    // answered with "not banned" when its request is listed, so that the 500 meets the fetch. A
    // failed ban check would end the run at one request and the wait for two would time out.
    ASSERT_TRUE(Pump([&] { return !capture.requests.empty(); }));
    capture.status = 500;
    capture.body = "Database unavailable";
    ASSERT_TRUE(Pump([&] { return capture.requests.size() == 2 && Idle(); }));
    h.Step();
    EXPECT_EQ(message->text(), "Database unavailable");
}

}  // namespace
