/*
 * Pins down the byte layout of a saved route and how the reader treats bytes that break it. Some
 * tests send routes through the writer and back; others build records by hand, so that the lengths
 * can disagree with the data. Those records are Base64-encoded and given to the reader, which
 * returns either a route or nothing. For a refusal, the captured log has to show which check
 * stopped it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/Base64.h"
#include "game/world/editors/RouteSerializer.h"
#include "support/Harness.h"

namespace {

// Low byte first. The cast to uint32_t reduces modulo 2^32, so a negative value becomes its two's
// complement: -1 gives four FF bytes, 17 gives 11 00 00 00.
std::string I32(int64_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// Both counts are written as given and not compared with the name or the list, so a test can claim
// 40 name bytes and supply four.
std::string Record(int64_t n, const std::string& name, int64_t c, const std::vector<int32_t>& indexes) {
    std::string s = I32(n) + name + I32(c);
    for (int32_t i : indexes) s += I32(i);
    return s;
}

const char* const NameMessage = "[RouteSaveManager] Повреждённые данные имени маршрута.";
const char* const ListMessage = "[RouteSaveManager] Повреждённые данные списка локаций.";
const char* const DecodeMessage = "[RouteSaveManager] Ошибка десериализации маршрута: ";

TEST(RouteSerializer, WritesTheDocumentedBytesAndReadsThemBack) {
    test::Harness h;
    RedactorRouteData route("Ring", {4, 0});
    std::string text = RouteSerializer::Serialize(route);
    EXPECT_EQ(text, "BAAAAFJpbmcCAAAABAAAAAAAAAA=");
    // The explicit 20 is needed because the literal contains zero bytes; without it the string
    // would end after its first byte. It is 4 for the name length, 4 for the name, 4 for the count
    // and 2 * 4 for the indexes.
    EXPECT_EQ(engine::base64::Decode(text), std::string("\x04\x00\x00\x00Ring\x02\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00", 20));
    EXPECT_EQ(RouteSerializer::Deserialize(text), route);
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

TEST(RouteSerializer, EmptyRouteIsEightZeroBytes) {
    test::Harness h;
    std::string text = RouteSerializer::Serialize(RedactorRouteData("", {}));
    EXPECT_EQ(engine::base64::Decode(text), std::string(8, '\0'));
    EXPECT_EQ(RouteSerializer::Deserialize(text), RedactorRouteData("", {}));
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

TEST(RouteSerializer, NameLengthCountsUtf8BytesNotLetters) {
    test::Harness h;
    RedactorRouteData route("Кільце Ring", {7, -3, std::numeric_limits<int32_t>::max()});
    std::string text = RouteSerializer::Serialize(route);
    std::string bytes = *engine::base64::Decode(text);
    EXPECT_EQ(bytes.substr(0, 4), I32(17));  // 11 letters: 6 Cyrillic of two bytes each, 5 ASCII
    EXPECT_EQ(bytes.size(), 17u + 4 * 3 + 8);
    EXPECT_EQ(RouteSerializer::Deserialize(text), route);
}

TEST(RouteSerializer, BrokenUtf8InTheNameBecomesReplacementCharacters) {
    test::Harness h;
    const std::string r = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"A\xFF\xC3z", "A" + r + r + "z"},
        {"..\xC0\xAF", ".." + r + r},  // an overlong "/" stays no slash
        {"\xED\xA0\x80", r + r + r},
        {"\xF4\x90\x80\x80", r + r + r + r},
    };
    for (const auto& [name, shown] : cases) {
        // The length field counts the raw bytes, not the repaired name: the first case is stored
        // as 4 bytes and reads as 8. The index 2 after it shows that the reader moved on by the
        // raw length.
        auto read = RouteSerializer::Deserialize(
            engine::base64::Encode(Record(static_cast<int64_t>(name.size()), name, 1, {2})));
        ASSERT_TRUE(read.has_value()) << h.LogText();
        EXPECT_EQ(read->GetName(), shown);
        EXPECT_EQ(read->GetLocationIndexes(), std::vector<int32_t>{2});
    }
}

TEST(RouteSerializer, RejectsMalformedRecordsAsDocumented) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // null: rejected without a log line
    };
    auto b64 = [](const std::string& bytes) { return engine::base64::Encode(bytes); };
    const std::string ring = Record(4, "Ring", 2, {4, 0});
    // Fewer than 8 decoded bytes cannot hold both counts and are dropped silently. From there the
    // total must match exactly: the Ring record is 20 bytes, so 19 bytes, 21 bytes or a count of
    // 3, which would need 24, all fail on the list.
    const std::vector<Case> cases = {
        {"the empty text", "", nullptr},
        {"seven bytes", b64(std::string(7, '\0')), nullptr},
        {"one byte", b64("\x01"), nullptr},
        {"not Base64", "Ring!", DecodeMessage},
        {"Base64 without its padding", "BAAAAFJpbmcCAAAABAAAAAAAAAA", DecodeMessage},
        {"one extra byte at the end", b64(ring + std::string(1, '\0')), ListMessage},
        {"one byte missing at the end", b64(ring.substr(0, ring.size() - 1)), ListMessage},
        {"name longer than the data", b64(Record(40, "Ring", 2, {4, 0})), NameMessage},
        {"name length one past the data", b64(Record(1, "", 0, {})), NameMessage},
        {"negative name length", b64(Record(-1, "", 0, {})), NameMessage},
        {"name length near the 32-bit limit", b64(Record(std::numeric_limits<int32_t>::max(), "", 0, {})), NameMessage},
        {"negative location count", b64(Record(0, "", -1, {})), ListMessage},
        {"most negative location count", b64(Record(0, "", std::numeric_limits<int32_t>::min(), {})), ListMessage},
        // 4C alone is 2^32 here: a 32-bit sum would wrap round to the real length of 8.
        {"location count that wraps 32 bits", b64(Record(0, "", 0x40000000, {})), ListMessage},
        {"location count that wraps with a name", b64(Record(4, "Ring", 0x40000001, {})), ListMessage},
        {"more locations than the data", b64(Record(4, "Ring", 3, {4, 0})), ListMessage},
    };
    test::Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.rt().logCapture().Clear();
        EXPECT_FALSE(RouteSerializer::Deserialize(c.text).has_value());
        if (!c.message) {
            EXPECT_TRUE(h.rt().logCapture().Lines().empty()) << h.LogText();
        } else {
            ASSERT_EQ(h.rt().logCapture().Lines().size(), 1u) << h.LogText();
            const engine::LogLine& line = h.rt().logCapture().Lines()[0];
            EXPECT_EQ(line.level, engine::LogLevel::Error);
            // rfind from position 0 can match only at the start, so this is a prefix test, and the
            // decode message may carry detail after its colon.
            EXPECT_EQ(line.text.rfind(c.message, 0), 0u) << line.text;
        }
    }
}

}  // namespace
