// The menu, the account screens, the shop and the liveries played as a person against the
// account back-end stand-in on a free 127.0.0.1 port: taps and typing go through the input
// layer and the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <memory>
#include <string>

#include "apps/account_backend/BackendProcess.h"
#include "content/ContentBoot.h"
#include "content/scenes/account/AccountScene.h"
#include "content/scenes/free_drive/FreeDriveScene.h"
#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/shop/ShopScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/cloud/CloudUI.h"
#include "game/economy/cloud/Service.h"
#include "game/economy/liveries/LiveryViewer.h"
#include "game/economy/fixtures/CloudFixture.h"
#include "game/economy/fixtures/RecordingListener.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/sound/WheelSoundManager.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using engine::GameObject;
using Cloud::Service;

namespace {

// The back end is started once for the whole suite, while the harness, its runtime and its store
// are new for each test. Accounts are registered on that shared server by many of the tests, so
// each test picks user names that no other test registers there.
class Played : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new test::BackendProcess(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override { Boot(); }
    // A null backend means the suite's shared server. SetUp has already booted against that one,
    // so a test that wants its own server calls Boot again with it, and a test that restarts the
    // harness calls Boot again without an argument. The ASSERT ends this helper alone, not the
    // test that called it.
    void Boot(test::BackendProcess* backend = nullptr) {
        ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
        test::UseFixtureSettings(h.rt());
        backend = backend ? backend : server;
        test::UseBackend(h.rt(), backend->baseUrl(), backend->cert().string(), backend->accessKey());
    }
    // Another back end for a running game: its client trusts the new certificate from now on.
    void PointAt(const test::BackendProcess& backend) {
        // The settings receive the address, certificate and key, and the HTTP client that is
        // already running is then given the certificate file separately. That second step needs
        // the runtime scope, since the client is looked up through Current().
        test::UseBackend(h.rt(), backend.baseUrl(), backend.cert().string(), backend.accessKey());
        engine::Runtime::Scope scope(h.rt());
        engine::HttpClient::Current().SetCaFile(backend.cert());
    }
    void Enter(const char* scene) {
        {
            // The scope covers the load request and closes before the frames are stepped. Two
            // frames then run, so callers look for widgets after the scene change has been worked
            // through and not in the same frame.
            engine::Runtime::Scope scope(h.rt());
            h.rt().sceneManager().LoadScene(scene);
        }
        h.Step();
        h.Step();
    }
    // The null result is part of the contract: Shown reports it as not shown, Heard and Usable
    // turn it into false, and Text turns it into a message. Waits can therefore poll for a widget
    // that does not exist yet.
    GameObject* Find(const std::string& name) {
        engine::Runtime::Scope scope(h.rt());
        return GameObject::Find(name);
    }
    bool Shown(const std::string& name) { return Find(name) != nullptr; }
    // The sound on the widget is playing a clip (a source without one starts and is never heard).
    bool Heard(const std::string& name) {
        GameObject* go = Find(name);
        engine::Runtime::Scope scope(h.rt());
        auto* sound = go ? go->GetComponent<engine::AudioSource>() : nullptr;
        return sound && sound->isPlaying();
    }
    // ASSERT_NE leaves this helper and not the test, so a missing widget is recorded as a failure
    // and the caller's next line still runs. A widget that is found but lies under another one
    // fails softly, with its name in the message.
    void Tap(const std::string& name) {
        GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name << " is not shown";
        EXPECT_TRUE(ui.Tap(go)) << name << " is covered";
    }
    void Type(const std::string& field, const std::string& text) {
        // The tap gives the field its focus, which the text needs in order to arrive there. The
        // old content is cleared directly on the component, so a second value typed into the same
        // field does not mix with the first; the new text then goes through the input system and
        // takes effect in the next step.
        Tap(field);
        auto* f = Find(field)->GetComponent<engine::InputField>();
        f->SetText("");
        {
            engine::Runtime::Scope scope(h.rt());
            engine::InputSystem::Current().Text(text);
        }
        h.Step();
        EXPECT_TRUE(f->isFocused());
    }
    std::string Text(const std::string& label) {
        GameObject* go = Find(label);
        if (!go) return "(" + label + " not shown)";
        // A label answers with its own text. A widget without one, such as the button "Skin 3",
        // answers with the text of its "Caption" child. The bracketed results match no expected
        // caption, so a failed comparison prints why there was nothing to read.
        if (auto* t = go->GetComponent<engine::TextLabel>()) return t->text();
        if (auto* t = go->transform()->Find("Caption")) return t->gameObject()->GetComponent<engine::TextLabel>()->text();
        return "(no text)";
    }
    // A button that is not there counts as not usable, so waiting for Usable also waits for the
    // button to appear. The named widget must carry a Button component.
    bool Usable(const std::string& button) {
        GameObject* go = Find(button);
        return go && go->GetComponent<engine::Button>()->interactable();
    }
    // Returns whether the condition came true within the given rounds, and callers assert on that.
    // Text streamed after such an assertion is evaluated on failure, so it shows what the label
    // said when the wait gave up.
    bool Until(const std::function<bool()>& pred, int rounds = 500) { return test::StepUntil(h, pred, nullptr, rounds); }
    // A key that was never written reads as 0, so an expected 0 means "not bought" as well as "set
    // to zero".
    int Stored(const char* key) { return h.store().GetInt(key, 0); }
    std::string Record(const std::string& user, const std::string& password) {
        test::RecordingListener l;
        {
            engine::Runtime::Scope scope(h.rt());
            // Asks the server itself, past the screens, so a test can compare the account's record
            // with what the device has stored. The listener is a local handed over by address,
            // which is why the wait for its first call comes before the return.
            Service::StartGetAllUserData(&l, user, password);
        }
        EXPECT_TRUE(Until([&] { return !l.calls.empty(); }));
        return l.Joined();
    }
    // A new account registered outside the screens; its log-in is stored.
    void Register(const std::string& user, int kms, int coins, const std::string& skins = "") {
        test::RecordingListener l;
        {
            engine::Runtime::Scope scope(h.rt());
            // The password is the same for each account made here, and LogIn and Record are later
            // given it by hand. The kilometres and coins go into the server's record; tests that
            // need matching progress on the device write "km" and "coins" to the store themselves.
            Service::StartUserRegistration(&l, user, "pass_word_1", kms, coins, skins, "", 0);
        }
        ASSERT_TRUE(Until([&] { return !l.calls.empty(); }));
        ASSERT_EQ(l.Joined(), "OnUserRegistrationSuccess");
    }
    // With a log-in stored, the account scene opens on the profile; without one it opens on the
    // main menu window. Tests call this before entering the scene when they want the menu.
    // Progress such as "km" and "coins" is left alone.
    void ForgetLogin() {
        h.store().DeleteKey("user");
        h.store().DeleteKey("password");
    }
    void LogIn(const std::string& user, const std::string& password) {
        Enter(content::kAccountScene);
        // Call ForgetLogin first if an account is stored, because this waits for the main menu
        // window and not for the profile.
        ASSERT_TRUE(Until([&] { return Shown("MainMenuWindow"); }));
        Tap("OpenLogin");
        Type("LoginUsername", user);
        Type("LoginPassword", password);
        Tap("LoginNext");
        ASSERT_TRUE(Until([&] { return Shown("ProfileWindow"); })) << Text("LoginError");
    }

    static inline test::BackendProcess* server = nullptr;
    test::Harness h;
    // Declared after the harness it is built on, since members are initialised in the order of
    // their declaration.
    test::UiDriver ui{h};
};

TEST_F(Played, AccountSignUpLogInResetAndEmailBinding) {
    // Progress made before there is an account is carried into it at sign-up: the profile below
    // must show 30 and 40, though nothing on the screens asks for them.
    h.store().SetInt("km", 30);
    h.store().SetInt("coins", 40);
    Enter(content::kAccountScene);
    ASSERT_TRUE(Until([&] { return Shown("MainMenuWindow"); }));
    EXPECT_FALSE(Shown("ProgressBarWindow"));

    Tap("OpenSignup");
    EXPECT_EQ(Find("SignupDeviceId")->GetComponent<engine::InputField>()->text(), engine::Device::UniqueIdentifier());
    Type("SignupUsername", "driver_one");
    Type("SignupPassword", "first_pass_1");
    Type("SignupConfirm", "first_pass_1");
    Tap("SignupNext");
    ASSERT_TRUE(Until([&] { return Shown("ProfileWindow"); })) << Text("SignupError");
    EXPECT_EQ(Text("ProfileUsername"), "driver_one");
    EXPECT_EQ(Text("ProfileKms"), "30");
    EXPECT_EQ(Text("ProfileCoins"), "40");
    // The stored log-in must not be readable as plain text, while the service still gives back the
    // typed values. The two checks together show that the stored form is changed and can be
    // reversed.
    EXPECT_NE(h.store().GetString("user"), "driver_one");
    EXPECT_NE(h.store().GetString("password"), "first_pass_1");
    {
        engine::Runtime::Scope scope(h.rt());
        EXPECT_EQ(Service::GetUsername(), "driver_one");
        EXPECT_EQ(Service::GetPassword(), "first_pass_1");
    }
    Tap("ProfileShowPassword");
    EXPECT_EQ(Text("ProfilePassword"), "first_pass_1");

    // A second account's record replaces the stored progress at log-in.
    Register("driver_two", 500, 7, "sk3/");
    ForgetLogin();
    LogIn("driver_two", "pass_word_1");
    EXPECT_EQ(Text("ProfileKms"), "500");
    EXPECT_EQ(Stored("km"), 500);
    EXPECT_EQ(Stored("coins"), 7);
    // The record's skin list "sk3/" is unpacked into one store key per skin, so sk3 becomes 1 and
    // the profile counts one skin.
    EXPECT_EQ(Stored("sk3"), 1);
    EXPECT_EQ(Text("ProfileSkins"), "Skins: 1");

    // E-mail binding with the code from the stand-in's outbox.
    Tap("ProfileEmail");
    Type("LinkEmail", "two@example.com");
    Tap("LinkSend");
    // The code may be read from the server once this message shows, because the request that
    // creates it has been answered by then.
    ASSERT_TRUE(Until([&] { return Text("LinkError") == "The code has been sent to the provided email, please enter it"; }));
    Type("LinkCode", server->LastCode("driver_two"));
    Tap("LinkNext");
    ASSERT_TRUE(Until([&] { return Text("LinkError") == "Email has been linked successfully"; })) << Text("LinkError");
    // After a successful binding the way back is the one button left open, so the same address
    // cannot be sent or confirmed a second time from this window.
    EXPECT_TRUE(Usable("LinkBack"));
    EXPECT_FALSE(Usable("LinkSend"));
    EXPECT_FALSE(Usable("LinkNext"));
    Tap("LinkBack");
    EXPECT_TRUE(Shown("ProfileBindSuccess"));
    EXPECT_FALSE(Usable("ProfileEmail"));

    // The reset: a code by e-mail, a new password, then a log-in with it.
    ForgetLogin();
    Enter(content::kAccountScene);
    ASSERT_TRUE(Until([&] { return Shown("MainMenuWindow"); }));
    Tap("OpenLogin");
    Type("LoginUsername", "driver_two");
    Tap("LoginRecovery");
    ASSERT_TRUE(Until([&] { return Shown("PasswordResetWindow"); })) << Text("LoginError");
    // rfind with start position 0 can match at the very beginning only, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(Text("ResetError").rfind("Code has been sent on email ", 0), 0u);
    Type("ResetCode", server->LastCode("driver_two"));
    Type("ResetNew", "second_pass_2");
    Type("ResetConfirm", "second_pass_2");
    Tap("ResetNext");
    ASSERT_TRUE(Until([&] { return Shown("ProfileWindow"); })) << Text("ResetError");
    auto* screens = engine::FindObjectOfType<Cloud::CloudUI>();
    EXPECT_FALSE(screens->holdsTypedPassword());
    ForgetLogin();
    LogIn("driver_two", "second_pass_2");
    EXPECT_EQ(Text("ProfileUsername"), "driver_two");
    // All three passwords used above went through typing, registration, log-in or reset, and none
    // of them may turn up in the log.
    for (const char* secret : {"first_pass_1", "second_pass_2", "pass_word_1"}) EXPECT_FALSE(h.LogContains(secret));
}

// Every answer, a failure included, leaves the window it came from with a way on or back.
TEST_F(Played, EveryAnswerLeavesItsWindowUsable) {
    Register("driver_four", 10, 10);
    ForgetLogin();
    LogIn("driver_four", "pass_word_1");
    // The binding's code is confirmed with the stored log-in, which has become unreadable meanwhile.
    Tap("ProfileEmail");
    Type("LinkEmail", "four@example.com");
    Tap("LinkSend");
    ASSERT_TRUE(Until([&] { return Text("LinkError") == "The code has been sent to the provided email, please enter it"; }));
    const std::string storedUser = h.store().GetString("user");
    h.store().SetString("user", "not a cipher text");
    Type("LinkCode", server->LastCode("driver_four"));
    Tap("LinkNext");
    ASSERT_TRUE(Until([&] { return Text("LinkError") == "User not found"; })) << Text("LinkError");
    EXPECT_TRUE(Usable("LinkBack"));
    EXPECT_TRUE(Usable("LinkNext"));
    // With the stored name put back, the code typed before is confirmed by a second tap. The
    // failed answer must therefore have left both the window and its input in place.
    h.store().SetString("user", storedUser);
    Tap("LinkNext");
    ASSERT_TRUE(Until([&] { return Text("LinkError") == "Email has been linked successfully"; })) << Text("LinkError");

    ForgetLogin();
    Enter(content::kAccountScene);
    ASSERT_TRUE(Until([&] { return Shown("MainMenuWindow"); }));
    Tap("OpenLogin");
    Type("LoginUsername", "driver_four");
    Tap("LoginRecovery");
    ASSERT_TRUE(Until([&] { return Shown("PasswordResetWindow"); })) << Text("LoginError");
    auto* screens = engine::FindObjectOfType<Cloud::CloudUI>();
    // The answers that can follow a confirmed reset: the fetch of the account's record fails.
    const struct {
        const char* answer;
        std::function<void()> give;
        const char* shown;
    } answers[] = {
        {"fetch failed", [&] { screens->OnGetAllUserDataFailed("Network error"); }, "Network error"},
        {"user not found", [&] { screens->OnUserNotFound(); }, "User not found"},
        {"wrong password", [&] { screens->OnPasswordIncorrect(); }, "Wrong password"},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        // Both buttons are locked by hand, as they would be during a request. Without this they
        // might have been usable all along, and the checks below would not prove that the answer
        // unlocked them.
        for (const char* b : {"ResetExit", "ResetNext"}) Find(b)->GetComponent<engine::Button>()->SetInteractable(false);
        {
            engine::Runtime::Scope scope(h.rt());
            a.give();
        }
        h.Step();
        EXPECT_TRUE(Shown("PasswordResetWindow"));
        EXPECT_FALSE(Shown("MainMenuWindow"));
        EXPECT_EQ(Text("ResetError"), a.shown);
        EXPECT_TRUE(Usable("ResetExit"));
        EXPECT_TRUE(Usable("ResetNext"));
    }
    Tap("ResetExit");
    EXPECT_TRUE(Shown("LogInWindow"));
}

TEST_F(Played, ABannedDeviceSeesTheBanScreen) {
    // The lambda is called on the spot, so the runtime scope lasts just long enough to read the
    // device's identifier and is closed before the admin command runs. The ban must be in place
    // before the scene is entered.
    server->Admin("--ban", [&] {
        engine::Runtime::Scope scope(h.rt());
        return engine::Device::UniqueIdentifier();
    }());
    Enter(content::kAccountScene);
    EXPECT_TRUE(Until([&] { return Shown("BanScreen"); }));
}

// Each row fails one rule or, paired with a wrong confirmation, shows the rules passed; nothing
// is sent either way.
TEST_F(Played, SignUpRulesAtTheirBoundaries) {
    Enter(content::kAccountScene);
    ASSERT_TRUE(Until([&] { return Shown("MainMenuWindow"); }));
    Tap("OpenSignup");
    // This message comes from the confirmation check, which runs after the name and password
    // rules. Seeing it proves that the row passed them: names of 4 and 20 characters and passwords
    // of 10 and 30 get here, while 3 and 9 stop earlier.
    const std::string ok = "Confirm password is wrong";
    struct Row {
        std::string user, password, message;
    } rows[] = {
        {"abc", "long_enough_1", "Username length must be from 4 to 20"},
        {"abcd", "long_enough_1", ok},
        {std::string(20, 'a'), "long_enough_1", ok},
        {"bad-name", "long_enough_1", "Username must include only A-z symbols and _"},
        {"BadHITLERfan", "long_enough_1", "Username must not include bad words"},
        {"driver", "123456789", "Password length must be from 10 to 30"},
        {"driver", "1234567890", ok},
        {"driver", std::string(30, 'p'), ok},
        {"driver", "pass word 12", "Password must include only A-z and special symbols"},
        {"driver", "p@ss#(w)-+=1", ok},
    };
    for (const auto& r : rows) {
        Type("SignupUsername", r.user);
        Type("SignupPassword", r.password);
        // No row's password equals this confirmation, so even a row that passes the other rules
        // stops here and no account is created. The message is there right after the tap, with no
        // wait.
        Type("SignupConfirm", "not_the_same_1");
        Tap("SignupNext");
        EXPECT_EQ(Text("SignupError"), r.message) << r.user << " / " << r.password;
        EXPECT_TRUE(Usable("SignupNext"));
    }
    // The fields hold no more than the longest allowed input.
    Type("SignupUsername", std::string(21, 'a'));
    // The upper limits cannot be crossed by typing: 21 characters are cut to 20 here and 31 to 30
    // below. That is why the table has no row that is too long.
    EXPECT_EQ(Find("SignupUsername")->GetComponent<engine::InputField>()->text(), std::string(20, 'a'));
    Type("SignupPassword", std::string(31, 'p'));
    EXPECT_EQ(Find("SignupPassword")->GetComponent<engine::InputField>()->text(), std::string(30, 'p'));
}

TEST_F(Played, RejectedLogInsAndNamesMarkTheirFields) {
    Register("taken_name", 0, 0);
    ForgetLogin();
    Enter(content::kAccountScene);
    ASSERT_TRUE(Until([&] { return Shown("MainMenuWindow"); }));
    Tap("OpenLogin");
    Type("LoginUsername", "taken_name");
    Type("LoginPassword", "not_the_password");
    Tap("LoginNext");
    ASSERT_TRUE(Until([&] { return Text("LoginError") == "Wrong password"; })) << Text("LoginError");
    EXPECT_TRUE(Shown("LoginPasswordCheck"));
    EXPECT_TRUE(Usable("LoginNext") && Usable("LoginExit") && Usable("LoginRecovery"));
    Type("LoginUsername", "nobody_here");
    Tap("LoginNext");
    ASSERT_TRUE(Until([&] { return Text("LoginError") == "User not found"; })) << Text("LoginError");
    EXPECT_TRUE(Shown("LoginUsernameCheck"));
    // Neither failed attempt may leave a log-in behind. The key was deleted by ForgetLogin above,
    // so if it exists now, a rejected log-in wrote it.
    EXPECT_FALSE(h.store().HasKey("user"));

    Tap("LoginExit");
    Tap("OpenSignup");
    Type("SignupUsername", "taken_name");
    Type("SignupPassword", "some_password");
    Type("SignupConfirm", "some_password");
    Tap("SignupNext");
    ASSERT_TRUE(Until([&] { return Text("SignupError") == "User with this name already exists"; }));
    EXPECT_TRUE(Shown("SignupUsernameCheck"));
    EXPECT_TRUE(Usable("SignupNext"));
}

// One 60-second timer for reset codes and binding codes, stamped when a request is sent.
TEST_F(Played, CodeRequestsWaitOutOneSharedCooldown) {
    // The log-in stays stored here, so the account scene opens straight on the profile.
    Register("mail_user", 0, 0);
    Enter(content::kAccountScene);
    ASSERT_TRUE(Until([&] { return Shown("ProfileWindow"); }));
    Tap("ProfileEmail");
    // A malformed address is turned down before anything is sent and does not start the timer: the
    // corrected address goes out directly afterwards.
    Type("LinkEmail", "not-an-address");
    Tap("LinkSend");
    EXPECT_EQ(Text("LinkError"), "The email was entered incorrectly");
    EXPECT_TRUE(Shown("LinkEmailCheck"));
    Type("LinkEmail", "mail@example.com");
    Tap("LinkSend");
    ASSERT_TRUE(Until([&] { return Usable("LinkSend"); }));
    // 20 of the 60 seconds pass, so the next press must report 40. The 40 seconds stepped further
    // down complete the minute, and "Processing" then shows that a new request went out. The
    // refused press and the malformed codes in between do not restart the timer.
    h.StepSeconds(20);
    Tap("LinkSend");
    EXPECT_EQ(Text("LinkError"), "Please wait 40 seconds");
    for (const char* code : {"12345", "12a456"}) {
        Type("LinkCode", code);
        Tap("LinkNext");
        EXPECT_EQ(Text("LinkError"), "The code was entered incorrectly") << code;
    }
    Type("LinkCode", "1234567");
    EXPECT_EQ(Find("LinkCode")->GetComponent<engine::InputField>()->text(), "123456");
    h.StepSeconds(40);
    Tap("LinkSend");
    EXPECT_EQ(Text("LinkError"), "Processing");
}

TEST_F(Played, DistanceAndSkinPurchasesUploadAndSelect) {
    Register("buyer", 50, 100);
    h.store().SetInt("km", 50);
    h.store().SetInt("coins", 100);
    Enter(content::kShopScene);
    // The reply comes on a later frame than the press that sent the request, so the lock shows
    // right after the press; a second press meanwhile buys nothing more.
    Tap("BuyKm");
    EXPECT_FALSE(Usable("ExitShop"));
    Tap("BuyKm");
    ASSERT_TRUE(Until([&] { return Usable("ExitShop"); }));
    EXPECT_TRUE(Heard("BuyKm"));
    EXPECT_EQ(Stored("coins"), 0);
    EXPECT_EQ(Stored("km"), 60);
    EXPECT_EQ(Record("buyer", "pass_word_1"), "OnGetAllUserDataSuccess(60,0,,,0)");

    h.store().SetInt("coins", 200);
    // The coins were written straight to the store, so the scene is entered again to open with
    // them.
    Enter(content::kShopScene);
    EXPECT_TRUE(Usable("BuyKm"));
    Tap("TabSkins");
    Tap("Skin 3");
    ASSERT_TRUE(Until([&] { return Usable("ExitShop"); }));
    EXPECT_TRUE(Heard("Skin 3"));
    EXPECT_EQ(Stored("sk3"), 1);
    EXPECT_EQ(Stored("coins"), 200 - content::ShopSkinPrice(3));
    EXPECT_EQ(Text("Skin 3"), "Select");
    EXPECT_EQ(Text("Skin 1"), "Select");
    // Buying does not select: the caption reads "Select" after the purchase, and it takes this
    // second tap to store 3 as the skin worn.
    Tap("Skin 3");
    EXPECT_EQ(Stored("skin"), 3);
    EXPECT_EQ(Text("Skin 3"), "Selected");
    Tap("ViewSkin 3");
    EXPECT_TRUE(Shown("SkinModel 3"));
    EXPECT_FALSE(Shown("SkinModel 1"));
    Tap("CloseSkinViewer");
    EXPECT_FALSE(Shown("SkinViewerStage"));
    // The distance tab was hidden during the purchase and still shows the coins left.
    Tap("TabDistance");
    EXPECT_FALSE(Usable("BuyKm"));
    EXPECT_EQ(Text("TotalKm"), "60");
}

// A request that meets a refused connection or a busy server shows why, and the player can try
// again from the same window.
TEST_F(Played, ASignUpOrLogInThatFailsOnTheWayCanBeTriedAgain) {
    auto gone = std::make_unique<test::BackendProcess>();
    Boot(gone.get());
    // Boot needs the server alive to read its address, certificate and key. Stopping it afterwards
    // leaves the game pointed at a port where nothing listens, so the connection is refused.
    gone.reset();
    Enter(content::kAccountScene);
    ASSERT_TRUE(Until([&] { return Shown("MainMenuWindow"); }));
    Tap("OpenSignup");
    Type("SignupUsername", "second_try");
    Type("SignupPassword", "second_pass_1");
    Type("SignupConfirm", "second_pass_1");
    Tap("SignupNext");
    ASSERT_TRUE(Until([&] { return Usable("SignupNext"); }));
    EXPECT_NE(Text("SignupError"), "");
    EXPECT_NE(Text("SignupError"), "Processing");
    EXPECT_TRUE(Usable("SignupExit"));
    PointAt(*server);
    // The fields are not typed again, so the failed attempt must have kept the player's input.
    Tap("SignupNext");
    ASSERT_TRUE(Until([&] { return Shown("ProfileWindow"); })) << Text("SignupError");

    // A server whose one slot for this address is taken answers "busy", and the window says so.
    test::BackendProcess::Options busyOptions;
    // The held connection never starts its handshake: the read time-out is what would end it.
    busyOptions.extra = {"--connections-per-address", "1", "--refusals-per-address", "4", "--idle-seconds", "60",
                         "--read-seconds", "60"};
    test::BackendProcess busy(busyOptions);
    // This plain socket takes the single connection the server allows per address, so the game's
    // own request is one too many. SOCK_CLOEXEC keeps the descriptor out of programs started
    // later, which could otherwise hold the connection open after the close below.
    int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(busy.port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(holder, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    // The sign-up above stored its log-in, and with it the scene would open on the profile instead
    // of the menu.
    ForgetLogin();
    PointAt(busy);
    Enter(content::kAccountScene);
    ASSERT_TRUE(Until([&] { return Shown("MainMenuWindow"); }));
    Tap("OpenSignup");
    Type("SignupUsername", "busy_player");
    Type("SignupPassword", "busy_pass_12");
    Type("SignupConfirm", "busy_pass_12");
    Tap("SignupNext");
    ASSERT_TRUE(Until([&] { return Usable("SignupNext"); }));
    EXPECT_EQ(Text("SignupError"), "Server busy, try again");
    ::close(holder);
    // The slot is free once the server has seen the close; a player taps until it is.
    for (int attempt = 0; attempt < 20 && !Shown("ProfileWindow"); ++attempt) {
        Tap("SignupNext");
        // Each try ends either in the profile or with the button unlocked again, so the next tap
        // does not fall into a running request.
        ASSERT_TRUE(Until([&] { return Shown("ProfileWindow") || Usable("SignupNext"); }));
    }
    EXPECT_TRUE(Shown("ProfileWindow")) << Text("SignupError");
}

TEST_F(Played, APurchaseWithTheBackEndGoneRollsBack) {
    auto gone = std::make_unique<test::BackendProcess>();
    Boot(gone.get());
    Register("offline", 50, 100);
    h.store().SetInt("km", 50);
    h.store().SetInt("coins", 100);
    Enter(content::kShopScene);
    // The server is needed for the registration and the shop's opening, and goes away just before
    // the purchase. Coins and distance must then read as they did before the press.
    gone.reset();
    Tap("BuyKm");
    ASSERT_TRUE(Until([&] { return Shown("ErrorWindow"); }));
    EXPECT_NE(Text("Text"), "");
    EXPECT_EQ(Stored("coins"), 100);
    EXPECT_EQ(Stored("km"), 50);
    EXPECT_TRUE(Usable("ExitShop"));
    EXPECT_TRUE(Usable("BuyKm"));

    // The error window is closed first, since Tap fails on a widget that is covered.
    Tap("CloseErrorWindow");
    Tap("TabItems");
    Tap("Item 3");
    ASSERT_TRUE(Until([&] { return Shown("ErrorWindow"); }));
    EXPECT_EQ(Stored("item3"), 0);
    EXPECT_EQ(Stored("coins"), 100);
    // The caption still shows the price, so the item is offered for sale again and not as owned.
    EXPECT_EQ(Text("Item 3"), std::to_string(content::ShopItemPrice(3)));
}

TEST_F(Played, APurchaseThatCannotBeSentRollsBack) {
    Register("unsent", 50, 100);
    h.store().SetInt("km", 50);
    h.store().SetInt("coins", 100);
    {
        engine::Runtime::Scope scope(h.rt());
        engine::Settings::Current().Set("ciphers.passwordKey", "");
    }
    Enter(content::kShopScene);
    Tap("BuyKm");
    ASSERT_TRUE(Until([&] { return Shown("ErrorWindow"); }));
    // The server is running in this test, so the log entry tells this failure apart from a lost
    // connection: the purchase stopped while the request was being prepared.
    EXPECT_TRUE(h.LogContains("key material")) << Text("Text");
    EXPECT_EQ(Stored("coins"), 100);
    EXPECT_EQ(Stored("km"), 50);
    EXPECT_TRUE(Usable("ExitShop"));
}

TEST_F(Played, WithoutAnAdvertManagerTheAdvertEntrySetsNoLock) {
    // The shop is entered without passing through the menu, so no advert manager exists and the
    // answer is there right after the tap.
    Enter(content::kShopScene);
    Tap("WatchAd");
    EXPECT_EQ(Text("AdStatus"), "Retry later");
    EXPECT_TRUE(Usable("ExitShop"));
}

TEST_F(Played, ThreeAdvertsThenTheLimit) {
    // The advert manager comes with the first scene and is kept.
    Enter(content::kMenuScene);
    Enter(content::kShopScene);
    // The bridge loads its next advert only when asked again after a pause, so the player
    // retries a moment later when one is not ready.
    for (int reward = 0; reward < 3; ++reward) {
        bool rewarded = false;
        for (int attempt = 0; attempt < 3 && !rewarded; ++attempt) {
            Tap("WatchAd");
            // Any text other than "Processing" is an answer. If it is not a success, six seconds
            // pass before the next of at most three tries.
            ASSERT_TRUE(Until([&] { return Text("AdStatus") != "Processing"; }));
            rewarded = Text("AdStatus") == "Success!";
            if (!rewarded) h.StepSeconds(6);
            h.Step();
        }
        ASSERT_TRUE(rewarded) << reward;
    }
    // Three rewards of 15 km each.
    EXPECT_EQ(Stored("km"), 45);
    EXPECT_EQ(Text("AdKm"), "45");
    // The top bar follows the stored distance as well, however it changed.
    h.StepSeconds(0.6f);
    EXPECT_EQ(Text("TotalKm"), "45");
    Tap("WatchAd");
    EXPECT_EQ(Text("AdStatus"), "Ad limit reached");
    EXPECT_TRUE(Usable("ExitShop"));
}

TEST_F(Played, AnAdvertWithNoAnswerClearsAtTheTimeOut) {
    {
        engine::Runtime::Scope scope(h.rt());
        // Set before the menu scene is entered, because the advert manager comes with it.
        engine::Settings::Current().Set("adverts.standIn.outcome", "silent");
    }
    Enter(content::kMenuScene);
    Enter(content::kShopScene);
    Tap("WatchAd");
    EXPECT_EQ(Text("AdStatus"), "Processing");
    // After 30 seconds the lock must still hold, and after 95 in all it must be gone, so the
    // time-out may lie anywhere between the two.
    h.StepSeconds(30);
    EXPECT_FALSE(Usable("ExitShop"));
    h.StepSeconds(65);
    EXPECT_EQ(Text("AdStatus"), "Retry later");
    EXPECT_TRUE(Usable("ExitShop"));
    EXPECT_EQ(Stored("km"), 0);
}

TEST_F(Played, APaintedLiveryIsWornAfterARestartAndInThePreview) {
    Enter(content::kShopScene);
    Tap("TabLiveries");
    Tap("Paint train_suburban_emu 1");
    Tap("Paint train_suburban_emu 2");
    // One livery per train is worn: painting the second takes the first off, and its caption goes
    // back to "Paint".
    EXPECT_EQ(Text("Paint train_suburban_emu 2"), "Clear");
    EXPECT_EQ(Text("Paint train_suburban_emu 1"), "Paint");
    // The preview wears the livery looked at, whatever is stored.
    auto* viewer = engine::FindObjectOfType<LiveryViewer>();
    // Livery 2 is the stored one and 3 is not. Looking at 3 first shows that the preview follows
    // the button pressed and not the store.
    for (int look : {3, 2}) {
        Tap("ViewLivery train_suburban_emu " + std::to_string(look));
        h.Step();
        ASSERT_NE(viewer->loadedLocomotive(), nullptr);
        EXPECT_EQ(viewer->loadedLocomotive()->transform()->GetChild(0)->GetChild(0)->gameObject()->name(),
                  "livery_suburban_emu_" + std::to_string(look));
        auto wheels = viewer->loadedLocomotive()->GetComponentsInChildren<WheelSoundManager>(true);
        // An empty list would let the loop below pass without checking anything. The wheel sounds
        // are present on the previewed train but switched off.
        EXPECT_FALSE(wheels.empty());
        for (auto* w : wheels) EXPECT_FALSE(w->enabled());
        Tap("CloseLiveryViewer");
    }
    // Saved before the restart, so the livery checked afterwards comes from what was written and
    // not from the running game.
    h.store().Save();

    h.Restart();
    Boot();
    EXPECT_EQ(Stored("livery_suburban_emu"), 2);
    Enter(content::kFreeDriveScene);
    Tap("Train 0");
    h.StepFrames(3);
    auto* controller = engine::FindObjectOfType<DefaultTrainController>();
    ASSERT_NE(controller->GetTrain(), nullptr);
    engine::Transform* head = controller->GetTrain()->transform()->GetChild(0);
    EXPECT_EQ(head->GetChild(0)->gameObject()->name(), "livery_suburban_emu_2");
}

TEST_F(Played, TheInventoryOffersOwnedAndIncludedItems) {
    // Item 4 is owned through its store key and item 1 is usable without one, while item 3 is
    // neither owned nor included and stays locked.
    h.store().SetInt("item4", 1);
    Enter(content::kFreeDriveScene);
    Tap("Train 0");
    Tap("Start");
    ASSERT_TRUE(Until([&] { return Shown("InventoryButton"); }));
    Tap("InventoryButton");
    h.Step();
    EXPECT_FALSE(Shown("DrivingControls"));
    EXPECT_TRUE(Usable("InventoryItem 1"));
    EXPECT_TRUE(Usable("InventoryItem 4"));
    EXPECT_FALSE(Usable("InventoryItem 3"));
    Tap("InventoryItem 4");
    EXPECT_TRUE(Shown("ItemInHand 4"));
    // One item is in hand at a time: taking item 2 puts item 4 away.
    Tap("InventoryItem 2");
    EXPECT_TRUE(Shown("ItemInHand 2"));
    EXPECT_FALSE(Shown("ItemInHand 4"));
    Tap("InventoryExit");
    EXPECT_TRUE(Shown("DrivingControls"));
    EXPECT_TRUE(Shown("InventoryButton"));
    EXPECT_FALSE(Shown("Inventory"));
}

// A new player's beginner tips pulse, so the eye finds them.
TEST_F(Played, TheMenusBeginnerTipsPulse) {
    Enter(content::kMenuScene);
    ASSERT_TRUE(Shown("Tip 0"));
    // The two extremes start at the opposite ends of the range, so the first sample moves both to
    // its own value. A label with a steady alpha then fails one of the two limits below, whatever
    // that alpha is.
    float faintest = 1, fullest = 0;
    for (int i = 0; i < 100; ++i) {
        h.Step();
        engine::Runtime::Scope scope(h.rt());
        const float a = Find("Tip 0")->GetComponent<engine::TextLabel>()->color.a;
        faintest = std::min(faintest, a);
        fullest = std::max(fullest, a);
    }
    EXPECT_LT(faintest, 0.5f);
    EXPECT_GT(fullest, 0.95f);
}

TEST_F(Played, TheMenuKeepsTheChosenCopyAndChangesScenesThroughTheLoadingScreen) {
    Register("menu_player", 900, 3);
    // The device holds 10 km and 20 coins while the account holds 900 and 3. This difference is
    // what brings up the conflict window.
    h.store().SetInt("km", 10);
    h.store().SetInt("coins", 20);
    Enter(content::kMenuScene);
    ASSERT_TRUE(Until([&] { return Shown("SaveConflictWindow"); }));
    // This tap picks a side and the next one confirms it; the cloud's 900 and 3 must then replace
    // both stored values.
    Tap("SelectCloud");
    Tap("ConflictNext");
    ASSERT_TRUE(Until([&] { return !Shown("SaveConflictWindow"); }));
    EXPECT_EQ(Stored("km"), 900);
    EXPECT_EQ(Stored("coins"), 3);

    Tap("OpenShop");
    // The loading screen is waited for before the shop, since it is gone again once the new scene
    // has taken over.
    ASSERT_TRUE(Until([&] { return Shown("Loading Shop") && Text("Tip") != ""; }));
    ASSERT_TRUE(Until([&] { return h.rt().sceneManager().GetActiveScene().name == content::kShopScene; }));
    EXPECT_TRUE(Shown("EnterFade"));
}

}  // namespace
