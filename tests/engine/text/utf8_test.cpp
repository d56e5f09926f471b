/*
 * Checks UTF-8 decoding, encoding, counting, repairing and cutting against tables of byte
 * sequences. Each row goes through several functions that must agree: the length equals the number
 * of decoded code points, and repairing equals decoding and then encoding. Bad input is never
 * refused by these functions but turned into replacement characters, so only IsValid tells the two
 * kinds of row apart.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"

namespace {

namespace utf8 = engine::utf8;
constexpr char32_t R = 0xFFFD;

// Makes failing rows readable, since ill-formed bytes do not print. The loop variable must be
// unsigned, or a byte such as 80 could be widened as a negative number and overflow the two
// digits. The buffer holds two digits, a space and the terminator.
std::string Hex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    return out;
}

// Both ends of every row of the standard's table of well-formed byte sequences.
TEST(Utf8, WellFormedSequencesAtEveryBoundaryDecodeToTheirCodePoint) {
    // The zero byte needs the counted constructor, because a plain literal would end at it and
    // give an empty string. EF BF BD is the replacement character itself: it is valid input here,
    // not a sign of an error.
    const std::vector<std::pair<std::string, char32_t>> cases = {
        {std::string(1, '\0'), 0x0},     {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},              {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},         {"\xE0\xBF\xBF", 0xFFF},
        {"\xE1\x80\x80", 0x1000},        {"\xEC\xBF\xBF", 0xCFFF},
        {"\xED\x80\x80", 0xD000},        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xEF\xBF\xBD", 0xFFFD},        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF0\xBF\xBF\xBF", 0x3FFFF},   {"\xF1\x80\x80\x80", 0x40000},
        {"\xF3\xBF\xBF\xBF", 0xFFFFF},   {"\xF4\x80\x80\x80", 0x100000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& [bytes, cp] : cases) {
        EXPECT_TRUE(utf8::IsValid(bytes)) << Hex(bytes);
        EXPECT_EQ(utf8::Decode(bytes), std::u32string(1, cp)) << Hex(bytes);
        EXPECT_EQ(utf8::Length(bytes), 1u) << Hex(bytes);
        EXPECT_EQ(utf8::Encode(std::u32string(1, cp)), bytes) << Hex(bytes);
        EXPECT_EQ(utf8::MakeValid(bytes), bytes) << Hex(bytes);
    }
}

// Each maximal subpart of an ill-formed sequence becomes one U+FFFD, and the byte that broke
// it is read afresh.
TEST(Utf8, IllFormedSequencesBecomeOneReplacementPerMaximalSubpart) {
    // C0, C1 and F5 to FF cannot start a sequence, so each counts alone, as do the continuation
    // bytes after it. ED A0 80 gives three because A0 is not allowed after ED. In the last row F1
    // 80 80, E1 80 and C2 are each a cut-off start, so they give one replacement each before "b".
    const std::vector<std::pair<std::string, std::u32string>> cases = {
        {"\x80", {R}},
        {"\xBF", {R}},
        {"\xC0\xAF", {R, R}},  // overlong "/"
        {"\xC0\x80", {R, R}},
        {"\xC1\xBF", {R, R}},
        {"\xC2", {R}},
        {"\xC2\x7F", {R, 0x7F}},
        {"\xC2\xC0", {R, R}},
        {"\xDF\xC2\x80", {R, 0x80}},
        {"\xE0\x9F\xBF", {R, R, R}},  // overlong below U+0800
        {"\xE0\xA0", {R}},
        {"\xE0\xA0\x7F", {R, 0x7F}},
        {"\xE1\xC0\x80", {R, R, R}},
        {"\xEC\xBF", {R}},
        {"\xED\xA0\x80", {R, R, R}},  // surrogate U+D800
        {"\xED\xBF\xBF", {R, R, R}},  // surrogate U+DFFF
        {"\xEF\xBF\xC0", {R, R}},
        {"\xF0\x8F\xBF\xBF", {R, R, R, R}},  // overlong below U+10000
        {"\xF0\x90\x80", {R}},
        {"\xF0\x90\x80\x41", {R, 'A'}},
        {"\xF3\xBF\xBF\xC0", {R, R}},
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // U+110000
        {"\xF4\x8F\xBF", {R}},
        {"\xF5\x80\x80\x80", {R, R, R, R}},
        {"\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
        {"\xFF", {R}},
        {"\xFE\xFF", {R, R}},
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", {'a', R, R, R, 'b', R, 'c', R, R, 'd'}},
    };
    for (const auto& [bytes, decoded] : cases) {
        EXPECT_FALSE(utf8::IsValid(bytes)) << Hex(bytes);
        EXPECT_EQ(utf8::Decode(bytes), decoded) << Hex(bytes);
        EXPECT_EQ(utf8::Length(bytes), decoded.size()) << Hex(bytes);
        // The repaired text must itself pass IsValid, so repairing it a second time has nothing
        // left to change.
        const std::string repaired = utf8::MakeValid(bytes);
        EXPECT_EQ(repaired, utf8::Encode(decoded)) << Hex(bytes);
        EXPECT_TRUE(utf8::IsValid(repaired)) << Hex(bytes);
    }
}

TEST(Utf8, CuttingNeverSplitsACharacterOrAnIllFormedSubpart) {
    // The literal is split before "A" because a hex escape takes all the hex digits that follow,
    // and "\x80A" would be read as one number. The parts are 2, 3, 1 and 4 bytes long.
    const std::string text = "\xD0\x96\xF0\x90\x80" "A\xF0\x9F\x9A\x82";  // Ж, a cut-off sequence, A, a train
    EXPECT_EQ(utf8::Length(text), 4u);
    // Positions count characters, with the cut-off sequence as one, so two of them span 2 + 3 = 5
    // bytes.
    EXPECT_EQ(utf8::Truncate(text, 2), "\xD0\x96\xF0\x90\x80");
    EXPECT_EQ(utf8::Substring(text, 2), "A\xF0\x9F\x9A\x82");
    // The arguments are a start and a count, and without a count the result runs to the end.
    EXPECT_EQ(utf8::Substring(text, 1, 2), "\xF0\x90\x80" "A");
}

TEST(Utf8, EncodingACodePointThatHasNoUtf8FormWritesAReplacement) {
    // The values are the first and last surrogate, the number just past U+10FFFF and the largest
    // the type can hold. EF BF BD is U+FFFD in UTF-8.
    for (char32_t cp : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}})
        EXPECT_EQ(utf8::Encode(std::u32string(1, cp)), "\xEF\xBF\xBD") << std::hex << static_cast<uint32_t>(cp);
}

}  // namespace
