#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "support/Harness.h"

namespace {

// The id must survive a restart in the same data folder and differ in another one. A damaged file
// is replaced by a new id of the right length, with a warning in the log.
TEST(Device, TheIdIsMadeOnceAndKeptInTheDataFolder) {
    test::Harness h;
    std::string id = engine::Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::Device::UniqueIdentifier(), id);
    h.Restart();
    EXPECT_EQ(engine::Device::UniqueIdentifier(), id);

    test::Harness other;  // another installation
    EXPECT_NE(engine::Device::UniqueIdentifier(), id);
    std::ofstream(other.dataDir() / "device-id") << "tampered";
    // The restart makes the engine read the file again.
    other.Restart();
    std::string fresh = engine::Device::UniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_TRUE(other.LogContains(engine::LogLevel::Warning, "malformed"));
}

TEST(Device, HardwareFacts) {
    test::Harness h;
    EXPECT_GT(engine::Device::SystemMemorySizeMb(), 0);
    EXPECT_GE(engine::Device::ProcessorCount(), 1);
    std::string t = engine::Device::LocalTimeText();
    // The length is asserted first because the checks below index into the text, which has the
    // form 12:34:56.
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[2], ':');
    EXPECT_EQ(t[5], ':');
}

TEST(Settings, DottedKeysTypesAndHexBytes) {
    test::Harness h;
    auto& s = engine::Settings::Current();
    // The second argument is the folder against which GetPath resolves relative paths, here giving
    // /etc/game/cert.pem.
    ASSERT_TRUE(s.LoadText(R"({"a":{"b":"x","n":3,"f":true,"hex":"00ff10","path":"cert.pem"}})", "/etc/game"));
    EXPECT_EQ(s.GetString("a.b"), "x");
    EXPECT_EQ(s.GetString("a.n", "d"), "d");  // wrong type reads as the fallback
    EXPECT_EQ(s.GetInt("a.n"), 3);
    EXPECT_TRUE(s.GetBool("a.f"));
    // The expected string is given its length because it begins with a zero byte, at which a plain
    // literal would end.
    EXPECT_EQ(s.GetHexBytes("a.hex", 3), std::string("\x00\xff\x10", 3));
    // The size must match exactly: three bytes are not accepted as four. Text that is not hex and
    // a missing key also give an empty result.
    EXPECT_FALSE(s.GetHexBytes("a.hex", 4));
    EXPECT_FALSE(s.GetHexBytes("a.b", 1));
    EXPECT_FALSE(s.GetHexBytes("a.none", 1));
    EXPECT_EQ(s.GetPath("a.path"), std::filesystem::path("/etc/game/cert.pem"));
    // The object "c" does not exist yet; Set creates the levels on the way to the key.
    s.Set("a.c.d", 5);
    EXPECT_EQ(s.GetInt("a.c.d"), 5);
    // The text is valid JSON but its root is an array, and settings need an object.
    EXPECT_FALSE(s.LoadText("[1,2]"));
    EXPECT_EQ(s.GetString("a.b"), "x");  // a bad file leaves the old values
}

// Cutting such values down to 32 bits would give plausible wrong numbers: 5000000000 would become
// 705032704 and 18446744073709551615 would become -1. The fallback 7 is returned instead, while
// the two ends of the int range still read correctly.
TEST(Settings, AnIntegerThatDoesNotFitReadsAsTheDefault) {
    test::Harness h;
    auto& s = engine::Settings::Current();
    ASSERT_TRUE(s.LoadText(R"({"big":5000000000,"huge":18446744073709551615,"low":-2147483649,)"
                           R"("max":2147483647,"min":-2147483648})",
                           "/etc/game"));
    EXPECT_EQ(s.GetInt("big", 7), 7);
    EXPECT_EQ(s.GetInt("huge", 7), 7);
    EXPECT_EQ(s.GetInt("low", 7), 7);
    EXPECT_EQ(s.GetInt("max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    EXPECT_EQ(s.GetInt("min"), -2147483647 - 1);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Settings: big is out of range"));
}

// Checks presence and form, not values. GetHexBytes succeeds only for well-formed hex of exactly
// the given length, so a truncated entry fails here and not at its first use.
TEST(Settings, TheDevelopmentFileHoldsEverySecretTheGameNeeds) {
    test::Harness h;
    auto& s = engine::Settings::Current();
    ASSERT_TRUE(s.loaded());
    // rfind with position 0 is a prefix test.
    EXPECT_EQ(s.GetString("account.baseUrl").rfind("https://", 0), 0u);
    EXPECT_TRUE(s.GetHexBytes("ciphers.passwordKey", 32));
    EXPECT_TRUE(s.GetHexBytes("ciphers.passwordIv", 16));
    for (const char* k : {"ciphers.loginKeyPart1", "ciphers.loginKeyPart2", "ciphers.loginKeyPart3"})
        EXPECT_TRUE(s.GetHexBytes(k, 8)) << k;
    EXPECT_TRUE(s.Has("ciphers.loginKeyMix"));
    EXPECT_TRUE(s.GetHexBytes("ciphers.scrambleTable", 7));
    EXPECT_EQ(s.GetString("account.accessKey").size(), 52u);
    EXPECT_FALSE(s.GetString("adverts.rewardedUnitId").empty());
}

// Two installations in turn: one falls back to the example file and must say so, the other has its
// own settings.json and must not.
TEST(Settings, RunningOnTheExampleValuesIsAlwaysAnnounced) {
    {
        test::Harness h;
        auto& s = engine::Settings::Current();
        const auto file = engine::Settings::DefaultFile().string();
        ASSERT_EQ(engine::Settings::DefaultFile().filename(), "settings.example.json");
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "using the development values of " + file));
        // The warning may name the file but must not leak its values into the log.
        EXPECT_EQ(h.LogText().find(s.GetString("account.accessKey")), std::string::npos);
    }
    // An installation's own file is used without the warning.
    auto dir = std::filesystem::temp_directory_path() / ("vellmor-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json") << R"({"account":{"baseUrl":"https://example.invalid/"}})";
    test::Harness::Options o;
    o.contentDir = dir;
    {
        test::Harness h(o);
        EXPECT_EQ(engine::Settings::Current().GetString("account.baseUrl"), "https://example.invalid/");
        EXPECT_FALSE(h.LogContains(engine::LogLevel::Warning, "development values"));
    }
    // Comes after the inner block, so the harness that uses the folder is gone by then.
    std::filesystem::remove_all(dir);
}

// Records each message as "method:argument", so that order and content can be compared in one go.
class Receiver : public engine::Component, public engine::IJavaMessageReceiver {
public:
    std::vector<std::string> got;
    void OnJavaMessage(const std::string& method, const std::string& arg) override { got.push_back(method + ":" + arg); }
};

TEST(AndroidBridge, MessagesArriveOnTheNextFrameInOrder) {
    test::Harness h;
    auto* r = engine::GameObject::Create("Target")->AddComponent<Receiver>();
    auto& bridge = engine::AndroidBridge::Current();
    bridge.SendMessage("Target", "A", "1");
    bridge.SendMessage("Target", "B", "2");
    bridge.SendMessage("Nobody", "C", "3");
    // SendMessage only queues; the receiver is called during the next Step.
    EXPECT_TRUE(r->got.empty());
    h.Step();
    EXPECT_EQ(r->got, (std::vector<std::string>{"A:1", "B:2"}));
    // A message without a target is logged and dropped, and it does not disturb the ones before
    // it.
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "no object named \"Nobody\""));
}

TEST(AndroidBridge, UnknownClassesAndMethodsRaise) {
    test::Harness h;
    EXPECT_THROW(engine::AndroidJavaClass("com.example.Missing").CallStatic("x"), engine::JavaException);
    engine::AndroidJavaClass ads(engine::AdNetworkStandIn::kClassName);
    EXPECT_THROW(ads.CallStatic("noSuchMethod"), engine::JavaException);
    // The method exists but returns a bool; asking for a string raises just as an unknown method
    // does.
    EXPECT_THROW(ads.CallStatic<std::string>("isRewardedAdReady"), engine::JavaException);  // wrong type
    EXPECT_FALSE(ads.CallStatic<bool>("isRewardedAdReady"));
}

TEST(AdNetworkStandIn, LoadsFillOrFailAfterTheScriptedFrames) {
    test::Harness h;
    auto* r = engine::GameObject::Create("AdMobReceiver")->AddComponent<Receiver>();
    auto* ads = engine::AndroidBridge::Current().StandIn<engine::AdNetworkStandIn>(engine::AdNetworkStandIn::kClassName);
    ads->script.loadFrames = 2;
    ads->script.expectedUnitId = "unit";
    engine::AndroidJavaClass bridge(engine::AdNetworkStandIn::kClassName);
    bridge.CallStatic("loadRewardedAd", {std::string("unit")});
    // With loadFrames at 2 nothing has arrived after two frames; the answer comes on the third.
    h.StepFrames(2);
    EXPECT_TRUE(r->got.empty());
    h.Step();
    EXPECT_EQ(r->got, std::vector<std::string>{"OnAdLoaded:"});
    EXPECT_TRUE(bridge.CallStatic<bool>("isRewardedAdReady"));
    // This unit is not the expected one, so the load ends in a failure. The earlier success stays
    // in the list, hence the check on the last entry.
    bridge.CallStatic("loadRewardedAd", {std::string("another unit")});
    h.StepFrames(3);
    EXPECT_EQ(r->got.back(), "OnAdFailed:No fill");
}

}  // namespace
