/*
 * Checks a regex wrapper that works on UTF-8 text: case folding, Unicode classes, searching,
 * replacing and failures. Results carry a status beside the value, so the tests look at the status
 * before they trust the value. Offsets and lengths are in bytes, yet they must fall on character
 * boundaries. The failure tests create a harness to read the log, which may quote a pattern but
 * must not show the subject.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Regex.h"
#include "engine/text/Utf8.h"
#include "support/Harness.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// RegexMatch. Without it a failed comparison would print raw bytes.
void PrintTo(const RegexMatch& m, std::ostream* os) { *os << "{" << m.offset << ", " << m.length << "}"; }
}  // namespace engine

namespace {

using engine::Regex;
using engine::RegexCase;
using engine::RegexMatch;
using engine::RegexStatus;

// Turns byte ranges back into text. The pieces are copied, so they do not depend on the subject
// staying alive.
std::vector<std::string> Texts(std::string_view subject, const std::vector<RegexMatch>& matches) {
    std::vector<std::string> out;
    for (const auto& m : matches) out.emplace_back(subject.substr(m.offset, m.length));
    return out;
}

TEST(Regex, CaselessMatchingKnowsCyrillicAndUkrainianLetters) {
    struct Case {
        const char* pattern;
        const char* subject;
        bool matches;
    };
    // Folding goes letter by letter, so "ß" does not match "SS". "мир" is found in "миру" because
    // IsMatch searches and does not need the whole text.
    const Case cases[] = {
        {"ёлка", "ЁЛКА", true},   {"привет", "ПрИвЕт, мир", true}, {"їжак", "ЇЖАК", true},
        {"ґанок", "Ґанок", true}, {"straße", "STRASSE", false},     {"мир", "миру", true},
        {"мир", "мор", false},
    };
    for (const auto& c : cases) {
        auto r = Regex(c.pattern, RegexCase::Insensitive).IsMatch(c.subject);
        ASSERT_TRUE(r.ok()) << c.pattern;
        EXPECT_EQ(r.value, c.matches) << c.pattern << " in " << c.subject;
    }
    // Without the option case counts.
    EXPECT_FALSE(Regex("ёлка").IsMatch("ЁЛКА").value);
}

TEST(Regex, WordAndSpaceClassesAreUnicode) {
    const std::string text = "Привет, мир_1! Ґанок\u00A0їжак 東京";
    auto words = Regex(R"(\w+)").FindAll(text);
    ASSERT_TRUE(words.ok());
    EXPECT_EQ(Texts(text, words.value), (std::vector<std::string>{"Привет", "мир_1", "Ґанок", "їжак", "東京"}));
    auto spaces = Regex(R"(\s)").FindAll(text);
    EXPECT_EQ(spaces.value.size(), 4u);  // three ASCII spaces and the no-break one
    // The word filter's separator class: a stem with any run of non-word characters between letters.
    Regex stem(R"(д[\W_]*у[\W_]*р)", RegexCase::Insensitive);
    auto stars = stem.ReplaceAll("ты Д.у_Р и дур", [](std::string_view m) {
        // The callback gets bytes: "Д.у_Р" is 8 bytes but 5 characters, and counting characters
        // gives 5 stars.
        return std::string(engine::utf8::Length(m), '*');
    });
    ASSERT_TRUE(stars.ok());
    EXPECT_EQ(stars.value, "ты ***** и ***");
}

TEST(Regex, WholeTextChecksAndFindingFromAnOffset) {
    Regex name(R"(^[a-zA-Z0-9_]+$)");
    EXPECT_TRUE(name.IsFullMatch("player_1").value);
    EXPECT_FALSE(name.IsMatch("player_1\n").value);  // "$" is the very end, not before a line break
    EXPECT_FALSE(name.IsMatch("игрок").value);
    Regex digits(R"(\d+)");
    EXPECT_FALSE(digits.IsFullMatch("12a").value);
    EXPECT_TRUE(digits.IsMatch("12a").value);
    // Starts at "b", past the first digit. The offset in the result still counts from the start of
    // the whole text: 3, not 1.
    auto second = digits.Find("a1b22", 2);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value, (RegexMatch{3, 2}));
    EXPECT_EQ(digits.Find("abc").value, std::nullopt);
    EXPECT_EQ(Regex("x").ReplaceAll("xax", "yy").value, "yyayy");
}

TEST(Regex, EmptyMatchesAdvanceByWholeCharacters) {
    struct Case {
        const char* pattern;
        std::string subject;
        std::vector<RegexMatch> matches;
    };
    // In the first row "x*" matches nothing at 0, then "x" at 1, then nothing again at the end. In
    // the last row the lookahead gives an empty match at 0, and a second try at the same place
    // must take at least one character.
    const std::vector<Case> cases = {
        {"x*", "ax", {{0, 0}, {1, 1}, {2, 0}}},
        {"", "аб", {{0, 0}, {2, 0}, {4, 0}}},     // never inside a two-byte letter
        {"(?=а)|а", "а", {{0, 0}, {0, 2}}},  // a non-empty match at the place of an empty one
    };
    for (const auto& c : cases) {
        auto r = Regex(c.pattern).FindAll(c.subject);
        ASSERT_TRUE(r.ok()) << c.pattern;
        EXPECT_EQ(r.value, c.matches) << c.pattern;
    }
    // The empty matches are at 0, 2 and 4, so a dash goes before each letter and one at the end.
    EXPECT_EQ(Regex("").ReplaceAll("аб", "-").value, "-а-б-");
}

TEST(Regex, FailuresAreReturnedAndLoggedWithoutTheText) {
    test::Harness h;
    Regex bad("(unclosed");
    EXPECT_FALSE(bad.IsValid());
    // The pattern is 9 bytes long, so the error points at its end, where the closing bracket is
    // missed.
    EXPECT_NE(bad.Error().find("offset 9"), std::string::npos) << bad.Error();
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Regex: bad pattern \"(unclosed\""));
    // A bad pattern does not throw: the object stays usable and every call tried on it here
    // returns BadPattern.
    EXPECT_EQ(bad.IsMatch("x").status, RegexStatus::BadPattern);
    EXPECT_EQ(bad.ReplaceAll("x", "y").status, RegexStatus::BadPattern);
    EXPECT_FALSE(Regex("[z-a]").IsValid());
    EXPECT_FALSE(Regex("\\C").IsValid());  // would split a character

    Regex any(".");
    // Neither subject is well-formed UTF-8: the first ends in an overlong form, the second encodes
    // a surrogate.
    for (std::string_view subject : {std::string_view("secret\xC0\xAF"), std::string_view("\xED\xA0\x80")})
        EXPECT_EQ(any.FindAll(subject).status, RegexStatus::BadSubject);
    EXPECT_EQ(any.Find("аб", 1).status, RegexStatus::BadSubject);  // inside a letter
    EXPECT_EQ(any.Find("аб", 5).status, RegexStatus::BadSubject);  // past the end
    EXPECT_FALSE(h.LogContains("secret"));
}

// A runaway pattern, or a repeated group over a long text, ends in LimitHit: no hang, no
// stack overflow, and the same wrapper still serves a plain scan of a long text.
TEST(Regex, LongInputsStayWithinTheLimits) {
    test::Harness h;
    // The final "b" keeps "$" from matching, so the nested repeats try each way to split 40
    // letters, about 2 to the power 39.
    const std::string as = std::string(40, 'a') + "b";
    auto runaway = Regex("(a+)+$").IsMatch(as);
    EXPECT_EQ(runaway.status, RegexStatus::LimitHit);
    // The value is also false when nothing matches, so only the status tells a stopped search from
    // a real "no".
    EXPECT_FALSE(runaway.value);

    std::string pairs;
    for (int i = 0; i < 500'000; ++i) pairs += "ab";
    pairs += "c";
    EXPECT_EQ(Regex("(?:a|b)*c").IsFullMatch(pairs).status, RegexStatus::LimitHit);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "Regex: "));
    EXPECT_FALSE(h.LogContains("abab"));

    std::string words;
    for (int i = 0; i < 100'000; ++i) words += "слово ";
    auto found = Regex(R"(\w+)").FindAll(words);
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.value.size(), 100'000u);
    auto replaced = Regex("СЛОВО", RegexCase::Insensitive).ReplaceAll(words, "w");
    ASSERT_TRUE(replaced.ok());
    // Each "слово " is 11 bytes and becomes "w ", 2 bytes, so 100,000 words give 200,000.
    EXPECT_EQ(replaced.value.size(), 200'000u);
}

}  // namespace
