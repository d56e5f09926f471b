/*
 * Looks up translated texts through Localization and checks where the table comes from, which
 * language is used and when either is read again. Tests write the packaged table with Resource and
 * call Start, which builds a new Harness, stores the language index and may write a persistent
 * table; the first lookup after that loads what it finds. The loaded table and language live in
 * static state, so everything a test wants loaded has to be in place before its first lookup. The
 * last test reads the real packaged table instead of a folder of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/Files.h"
#include "engine/text/Json.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/LangSetUp.h"
#include "game/data/Localization/Localization.h"
#include "game/data/Localization/TextLocalizator.h"
#include "support/Harness.h"

using namespace engine;
using L = Localization::Localization;

namespace {

// A content folder of its own, so each test decides what the packaged resource holds.
struct LocalizationTest : ::testing::Test {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folder.
    std::filesystem::path content = std::filesystem::temp_directory_path() /
                                    ("vellmor-l10n-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<test::Harness> h;

    void SetUp() override { std::filesystem::create_directories(content); }
    // The harness goes first because it was given this folder as its content folder; only then is
    // the folder deleted.
    void TearDown() override {
        h.reset();
        std::filesystem::remove_all(content);
    }
    // The temporary stream closes at the end of the statement, so the text is completely on disk
    // before the next lookup.
    void Resource(const std::string& text) { std::ofstream(content / "translations.json") << text; }
    // A negative lang writes no index at all, and a null persistent writes no file. An empty
    // string does write a file, of zero length, which is a different case.
    void Start(int lang, const char* persistent = nullptr) {
        test::Harness::Options o;
        o.contentDir = content;
        h = std::make_unique<test::Harness>(o);
        if (lang >= 0) h->store().SetInt("lang", lang);
        if (persistent) std::ofstream(h->dataDir() / "translations.json") << persistent;
    }
};

// In a raw string the doubled backslash reaches the JSON parser, which turns it into one
// backslash, so that key holds a backslash and the letter n, not a line break. "GO" has no "ru"
// and the last key has no "uk", which gives tests a key missing in one language.
constexpr const char* kTable = R"({"GO": {"uk": "ВПЕРЕД"}, "Processing": {"ru": "Обработка", "uk": "Обробка"},
                                   "Line\\nbreak": {"ru": "Строка\\nперенос"}})";

TEST_F(LocalizationTest, LanguageFromStoredIndex) {
    Resource(kTable);
    // Index 1 selects "ru" and 2 selects "uk"; 0, 3 and a missing index all end with the key
    // itself, which is the English text.
    struct Case {
        int lang;
        const char* expected;
    } cases[] = {{-1, "Processing"}, {0, "Processing"}, {1, "Обработка"}, {2, "Обробка"}, {3, "Processing"},
                 {-7, "Processing"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        Start(c.lang);
        EXPECT_EQ(L::GetLocalizedText("Processing"), c.expected);
        EXPECT_EQ(L::GetLocalizedText("Unknown key"), "Unknown key");
    }
}

TEST_F(LocalizationTest, KeyWithoutTheCurrentLanguageGivesTheKey) {
    Resource(kTable);
    Start(1);
    // The table is loaded and knows "GO", but only in "uk", so index 1 gets the key back and not
    // the other language.
    EXPECT_EQ(L::GetLocalizedText("GO"), "GO");
    EXPECT_TRUE(h->LogContains(LogLevel::Info, "Localization successfully loaded."));
}

TEST_F(LocalizationTest, PersistentFileWinsUnlessEmpty) {
    Resource(kTable);
    Start(1, R"({"Processing": {"ru": "Из файла"}})");
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Из файла");

    Start(1, "");  // an empty file counts as missing
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Обработка");
}

TEST_F(LocalizationTest, UnparsablePersistentFileMeansEnglishForTheRun) {
    Resource(kTable);
    Start(2, "{not json");
    // The packaged table would give "Обробка" here; getting the key shows that a broken persistent
    // file does not fall back to it. Since the state counts as loaded, later lookups do not try
    // again.
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Processing");
    EXPECT_TRUE(h->LogContains(LogLevel::Error, "JSON Parsing error: "));
    EXPECT_TRUE(h->LogContains(LogLevel::Error, ". Using empty dict."));
    EXPECT_TRUE(L::state()._isLoaded);
    // Wrong shapes are parse failures too.
    Start(2, R"({"Processing": "Обробка"})");
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Processing");
    EXPECT_TRUE(h->LogContains(LogLevel::Error, "JSON Parsing error: "));
}

TEST_F(LocalizationTest, NoTextAnywhereRetriesAtEveryLookup) {
    Start(1);
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Processing");
    // With no text to parse the state stays unloaded, although the language is already fixed as
    // "ru".
    EXPECT_FALSE(L::state()._isLoaded);
    EXPECT_EQ(L::state()._currentLanguage, "ru");
    Resource(kTable);  // appears later in the run: the next lookup finds it
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Обработка");
    EXPECT_TRUE(L::state()._isLoaded);
}

TEST_F(LocalizationTest, NullTableLoadsNothingButCountsAsLoaded) {
    Resource("null");
    Start(1);
    // Unlike a missing file, a JSON null is a successful load of nothing, so it ends the retries.
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Processing");
    EXPECT_TRUE(L::state()._isLoaded);
    EXPECT_TRUE(h->LogContains(LogLevel::Info, "Localization successfully loaded."));
}

TEST_F(LocalizationTest, LanguageChosenDuringTheRunShowsAfterRestart) {
    Resource(kTable);
    Start(1);
    auto* chooser = GameObject::Create("langs")->AddComponent<Localization::LangSetUp>();
    int finished = 0;
    chooser->onFinish.AddListener([&] { ++finished; });
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Обработка");
    chooser->SelectLang(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(h->store().GetInt("lang"), 2);
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Обработка");  // still the language of the first lookup
    // The restart begins a new run over the same stored values, so its first lookup reads index 2,
    // where the earlier run had kept 1.
    h->rt().Quit();
    h->Restart();
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Обробка");
}

TEST_F(LocalizationTest, UpdateWritesFileAndReplacesTable) {
    Resource(kTable);
    Start(1);
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Обработка");
    const std::string update = R"({"Processing": {"ru": "Новое"}})";
    L::UpdateLocalization(update);
    EXPECT_TRUE(h->LogContains(LogLevel::Info, "Localization updated and saved."));
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Новое");
    // The file holds the received text byte for byte, not the table written out again.
    EXPECT_EQ(Files::ReadAllText("translations.json").value(), update);

    L::UpdateLocalization("{broken");
    EXPECT_TRUE(h->LogContains(LogLevel::Error, "Failed to update localization: Invalid JSON"));
    EXPECT_EQ(L::GetLocalizedText("Processing"), "Новое");
    L::UpdateLocalization("null");  // parses to nothing: nothing changes
    EXPECT_EQ(Files::ReadAllText("translations.json").value(), update);
}

TEST_F(LocalizationTest, TextLocalizatorTurnsBackslashNIntoLineBreakAndRemovesItself) {
    Resource(kTable);
    Start(1);
    auto* go = GameObject::Create("label");
    h->rt().BeginConstruction();
    auto* label = go->AddComponent<TextLabel>();
    // The C++ escape gives a backslash followed by n, the same two characters as in the table's
    // key.
    label->SetText("Line\\nbreak");
    auto* loc = go->AddComponent<Localization::TextLocalizator>();
    h->rt().EndConstruction();
    // The component is destroyed during the step, so loc must not be used afterwards; the Ref can
    // still be tested and turns false.
    Ref<Localization::TextLocalizator> ref(loc);
    h->Step();
    EXPECT_EQ(label->text(), "Строка\nперенос");
    EXPECT_FALSE(ref);
    EXPECT_NE(go->GetComponent<TextLabel>(), nullptr);
}

TEST(PackagedTranslations, CoverRussianAndUkrainian) {
    test::Harness h;
    auto text = engine::Files::ReadFile(h.rt().contentDir() / "translations.json");
    ASSERT_TRUE(text);
    auto table = engine::json::parse(*text);
    for (auto& [key, langs] : table.items()) {
        // contains comes first so that a missing language fails the check without being looked up.
        EXPECT_TRUE(langs.contains("ru") && langs["ru"].is_string()) << key;
        EXPECT_TRUE(langs.contains("uk") && langs["uk"].is_string()) << key;
    }
    h.store().SetInt("lang", 1);
    EXPECT_EQ(L::GetLocalizedText("This train is available"), "Этот поезд доступен");
    EXPECT_EQ(L::GetLocalizedText("\nYou can repaint the train in the store."), "\nПоезд можно перекрасить в магазине.");
    EXPECT_EQ(h.ErrorCount(), 0u);
}

}  // namespace
