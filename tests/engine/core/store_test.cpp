/*
 * Checks the key-value store, the file helpers and packaged resources against real files on disk.
 * Most store tests set values or write prefs.json by hand, restart the harness so that the file is
 * loaded anew, and then compare values, log lines and leftover files. A value survives a restart
 * only if Save, Quit or Pause wrote it first. Input that cannot be used is expected to be copied
 * aside, never silently lost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Resources.h"
#include "support/Harness.h"

using namespace engine;

namespace {

TEST(Store, AbsentKeysGiveTheCallersDefault) {
    test::Harness h;
    auto& s = h.store();
    EXPECT_EQ(s.GetInt("km"), 0);
    EXPECT_EQ(s.GetInt("fpsLimit", 1), 1);
    EXPECT_FLOAT_EQ(s.GetFloat("camSensitivity", 1.0f), 1.0f);
    EXPECT_EQ(s.GetString("user"), "");
    EXPECT_FALSE(s.HasKey("km"));
    s.SetInt("km", 5);
    EXPECT_EQ(s.GetFloat("km", 7.0f), 7.0f);  // wrong type reads as absent
    s.DeleteKey("km");
    EXPECT_FALSE(s.HasKey("km"));
}

TEST(Store, SaveRoundTripsEveryTypeAcrossRestart) {
    test::Harness h;
    h.store().SetInt("km", 42);
    h.store().SetFloat("camSensitivity", 0.25f);
    // A whole number is the hard case for a float, since it could come back as an integer. Reading
    // it with GetInt below must give the default -1, which shows that the type was kept.
    h.store().SetFloat("one", 1.0f);
    h.store().SetString("user", "Иван \"quoted\"\n");
    ASSERT_TRUE(h.store().Save());
    // A finished Save leaves no temporary file beside prefs.json.
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "prefs.json.tmp"));
    h.Restart();
    EXPECT_EQ(h.store().GetInt("km"), 42);
    EXPECT_FLOAT_EQ(h.store().GetFloat("camSensitivity"), 0.25f);
    EXPECT_FLOAT_EQ(h.store().GetFloat("one"), 1.0f);
    EXPECT_EQ(h.store().GetInt("one", -1), -1);
    EXPECT_EQ(h.store().GetString("user"), "Иван \"quoted\"\n");
}

TEST(Store, UnsavedValuesAreWrittenOnNormalQuitButNotWithoutIt) {
    test::Harness h;
    h.store().SetInt("coins", 7);
    h.Restart();  // no quit: the value was never written
    EXPECT_FALSE(h.store().HasKey("coins"));
    h.store().SetInt("coins", 9);
    // Quit writes the unsaved 9, so this restart finds it, unlike the restart above.
    h.rt().Quit();
    h.Restart();
    EXPECT_EQ(h.store().GetInt("coins"), 9);
    h.store().SetInt("coins", 10);
    h.rt().Pause(true);  // going to the background writes too
    h.Restart();
    EXPECT_EQ(h.store().GetInt("coins"), 10);
}

// The files beside prefs.json that hold a set-aside copy, by content.
std::vector<std::string> KeptAside(const test::Harness& h) {
    std::vector<std::string> texts;
    for (auto& e : std::filesystem::directory_iterator(h.dataDir()))
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
            std::ifstream in(e.path());
            texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    // Directory iteration has no fixed order, so the texts are sorted to give a stable comparison.
    // "[" sorts before "{", which is why "[1,2]" comes first in the test below.
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Writes behind the store's back, so the store sees the text only after a Restart. The stream
// closes on return, which puts the whole text on disk before the caller restarts.
void WritePrefs(const test::Harness& h, const std::string& text) {
    std::ofstream f(h.dataDir() / "prefs.json");
    f << text;
}

TEST(Store, UnreadableFilesAreKeptAsideEachUnderItsOwnName) {
    test::Harness h;
    // Both within the same second: the second must not replace the first copy.
    WritePrefs(h, "{\"km\": 3, broken");
    h.Restart();
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "could not be read"));
    EXPECT_FALSE(h.store().HasKey("km"));
    // Well-formed JSON, but an array at the top level, so it takes a different error path from the
    // broken text above.
    WritePrefs(h, "[1,2]");
    h.Restart();
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "not a settings object"));
    EXPECT_EQ(KeptAside(h), (std::vector<std::string>{"[1,2]", "{\"km\": 3, broken"}));
    // Saving now writes a fresh file and leaves the kept copies alone.
    h.store().SetInt("km", 1);
    EXPECT_TRUE(h.store().Save());
    EXPECT_EQ(KeptAside(h).size(), 2u);
}

TEST(Store, AnEntryOfNoStoredTypeIsDroppedAloneAndTheFileKeptAside) {
    // The first three are integers outside the 32-bit range; -2147483649 is just one below the
    // minimum. A bare 1.5 is refused because a float is stored as an object with a single "f"
    // number. The last three break that form: text instead of a number, a number too large for a
    // float, and an extra member.
    const char* odd[] = {"99999999999", "-2147483649", "18446744073709551615", "true", "null", "[1]",
                         "1.5", "{\"f\": \"x\"}", "{\"f\": 1e300}", "{\"f\": 1, \"g\": 2}"};
    for (const char* value : odd) {
        SCOPED_TRACE(value);
        test::Harness h;
        // The neighbours sit exactly at both ends of the 32-bit range, so a range check that is
        // off by one would drop them along with "odd". They must all survive the loss of that one
        // entry.
        const std::string text = std::string("{\"coins\": 2147483647, \"km\": -2147483648, \"odd\": ") + value +
                                 ", \"password\": \"c2VjcmV0\", \"s\": {\"f\": 0.5}}";
        WritePrefs(h, text);
        h.Restart();
        auto& s = h.store();
        EXPECT_EQ(s.GetInt("coins"), 2147483647);
        EXPECT_EQ(s.GetInt("km"), -2147483648);
        EXPECT_EQ(s.GetString("password"), "c2VjcmV0");
        EXPECT_FLOAT_EQ(s.GetFloat("s"), 0.5f);
        EXPECT_FALSE(s.HasKey("odd"));
        EXPECT_TRUE(h.LogContains(LogLevel::Warning, "\"odd\""));
        // Dropping one entry counts as a warning, not an error, yet the complete original text is
        // still kept aside.
        EXPECT_EQ(h.ErrorCount(), 0u);
        EXPECT_EQ(KeptAside(h), std::vector<std::string>{text});
    }
}

TEST(Store, ReadingAStoredValueAsAnotherTypeWarnsOncePerKey) {
    test::Harness h;
    auto& s = h.store();
    s.SetString("km", "12");
    s.SetInt("n", 3);
    s.SetFloat("f", 0.5f);
    // Taken as a baseline, so warnings logged before the reads do not disturb the count.
    const size_t before = h.rt().logCapture().Count(LogLevel::Warning);
    EXPECT_EQ(s.GetInt("km", 0), 0);
    EXPECT_EQ(s.GetString("n", "-"), "-");
    EXPECT_EQ(s.GetInt("f", 7), 7);
    EXPECT_EQ(s.GetInt("absent", 4), 4);  // absent is not a wrong type
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "\"km\" is not an integer"));
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "\"n\" is not a text"));
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "\"f\" is not an integer"));
    // Four reads but three warnings: the absent key adds none.
    EXPECT_EQ(h.rt().logCapture().Count(LogLevel::Warning), before + 3);
    s.GetInt("km", 0);  // a per-frame reader does not flood the log
    EXPECT_EQ(h.rt().logCapture().Count(LogLevel::Warning), before + 3);
}

TEST(Store, NonFiniteFloatIsRefused) {
    test::Harness h;
    // JSON has no form for NaN, so the value is refused when it is set and not later when the
    // store is saved.
    h.store().SetFloat("x", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(h.store().HasKey("x"));
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "non-finite"));
}

TEST(Files, PersistentFolderReadWriteExists) {
    test::Harness h;
    EXPECT_FALSE(Files::Exists("a.json"));
    std::string err;
    // A failed read reports itself twice: the result is empty and err holds the reason.
    EXPECT_FALSE(Files::ReadAllText("a.json", &err).has_value());
    EXPECT_FALSE(err.empty());
    ASSERT_TRUE(Files::WriteAllText("a.json", "{}"));
    EXPECT_TRUE(Files::Exists("a.json"));
    EXPECT_EQ(Files::ReadAllText("a.json").value(), "{}");
    EXPECT_EQ(Files::PersistentDataPath(), h.dataDir());

    // A folder is no file, although a stream opens it and reads nothing.
    std::filesystem::create_directories(h.dataDir() / "folder");
    // Cleared so that the text checked below comes from this read and not from the missing file
    // above.
    err.clear();
    EXPECT_FALSE(Files::ReadFile(h.dataDir() / "folder", &err).has_value());
    EXPECT_NE(err.find("folder"), std::string::npos) << err;
}

TEST(Resources, PackagedTextOrNotFound) {
    // The process id keeps test runs that overlap on one machine out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("vellmor-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "greeting.json");
        f << "{\"hi\":{}}";
    }
    test::Harness::Options o;
    // Has to be set before the harness is built, because the options are handed over in its
    // constructor.
    o.contentDir = dir;
    test::Harness h(o);
    // The name is given without its extension; "greeting" finds greeting.json.
    EXPECT_EQ(Resources::LoadText("greeting").value(), "{\"hi\":{}}");
    EXPECT_FALSE(Resources::LoadText("missing").has_value());
    EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
    std::filesystem::remove_all(dir);
}

}  // namespace
