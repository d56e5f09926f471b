/*
 * Checks the text form of an edited train: Base64 over nine-byte entries, each holding a flag
 * byte, a 32-bit id and the bits of a float z position, low byte first. The round-trip tests send
 * a train through Serialize and back through Deserialize, while the byte helpers build records
 * directly, so the reader can also be given input the writer refuses. Both directions report a
 * refusal as an empty optional plus a reason, and the two tables of bad input check exactly that.
 * The tests agree on the limits: MaxVehicles and MaxAbsPosition themselves pass, anything beyond
 * them does not.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/Base64.h"
#include "game/world/editors/TrainSerializer.h"
#include "support/Harness.h"

namespace {

using Train = std::vector<RedactorCarriageData>;

// Appends one char per value, so zero bytes stay in the string, where a plain C literal would end
// at the first one.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// One 9-byte entry with the z position given by its bit pattern, so NaNs keep their payload.
std::string Entry(int flag, int32_t id, uint32_t zBits) {
    std::string s(1, static_cast<char>(flag));
    // Shifting puts the low byte first whatever the host's byte order: id 1002 is 0x3EA and goes
    // out as EA 03 00 00. The cast to unsigned sends a negative id out as its two's complement
    // bits, so -5 starts with FB.
    for (uint32_t v : {static_cast<uint32_t>(id), zBits})
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
// The argument's type picks the overload: 1.0f lands here, 0x7FC00000u goes to the bit-pattern
// form. A plain int would be ambiguous between the two.
std::string Entry(int flag, int32_t id, float z) { return Entry(flag, id, std::bit_cast<uint32_t>(z)); }

std::string Repeat(const std::string& entry, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += entry;
    return s;
}

TEST(TrainSerializer, WritesTheDocumentedBytesAndReadsThemBack) {
    test::Harness h;
    Train train{{true, 3, -12.5f}, {false, 1002, -37.0f}};
    // -12.5f has the bits 0xC1480000 and -37.0f has 0xC2140000, so each position ends with its
    // sign byte.
    const std::string expected = Bytes({0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x48, 0xC1,  //
                                        0x00, 0xEA, 0x03, 0x00, 0x00, 0x00, 0x00, 0x14, 0xC2});
    std::string text = TrainSerializer::Serialize(train).value();
    // The fixed text catches a format change made alike in writer and reader, which a round trip
    // alone would let through. Eighteen bytes make 24 characters with no padding.
    EXPECT_EQ(text, "AQMAAAAAAEjBAOoDAAAAABTC");
    EXPECT_EQ(engine::base64::Decode(text), expected);
    EXPECT_EQ(TrainSerializer::Deserialize(text), train);
    EXPECT_EQ(h.ErrorCount(), 0u) << h.LogText();
}

TEST(TrainSerializer, EmptyTrainIsTheEmptyText) {
    test::Harness h;
    EXPECT_EQ(TrainSerializer::Serialize({}), std::optional<std::string>(""));
    auto read = TrainSerializer::Deserialize("");
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->empty());
}

TEST(TrainSerializer, KeepsIdsAndPositionsBitForBit) {
    test::Harness h;
    Train train{{true, 0, 0.0f},
                {false, -1, -0.0f},
                {false, std::numeric_limits<int32_t>::max(), std::numeric_limits<float>::denorm_min()},
                {false, std::numeric_limits<int32_t>::min(), TrainSerializer::MaxAbsPosition},
                {false, 3, -TrainSerializer::MaxAbsPosition},
                {true, 2501, 7876.125f}};
    auto read = TrainSerializer::Deserialize(TrainSerializer::Serialize(train).value());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), train.size());
    for (size_t i = 0; i < train.size(); ++i) {
        EXPECT_EQ((*read)[i].CheckIsLoc(), train[i].CheckIsLoc());
        EXPECT_EQ((*read)[i].GetID(), train[i].GetID());
        // Compared as bits because -0.0f == 0.0f holds for floats: a lost sign would pass a plain
        // comparison, but 0x80000000 and 0 differ.
        EXPECT_EQ(std::bit_cast<uint32_t>((*read)[i].GetZPos()), std::bit_cast<uint32_t>(train[i].GetZPos()));
    }
}

TEST(TrainSerializer, AnyNonZeroFlagIsALocomotiveAndIdsAreNotChecked) {
    test::Harness h;
    // Reading flattens the flag: 2 and 0xFF both come back as true, which the writer stores as 1,
    // so such a record changes its bytes when it is read and written again.
    std::string bytes = Entry(2, 99999, 1.0f) + Entry(0xFF, -5, 2.0f) + Entry(0, 1001, 3.0f);
    auto read = TrainSerializer::Deserialize(engine::base64::Encode(bytes));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (Train{{true, 99999, 1.0f}, {true, -5, 2.0f}, {false, 1001, 3.0f}}));
}

TEST(TrainSerializer, TheLongestAllowedTrainReads) {
    test::Harness h;
    Train train(TrainSerializer::MaxVehicles, RedactorCarriageData(false, 4, -10.0f));
    auto read = TrainSerializer::Deserialize(TrainSerializer::Serialize(train).value());
    ASSERT_TRUE(read.has_value()) << h.LogText();
    EXPECT_EQ(read->size(), TrainSerializer::MaxVehicles);
}

// The reader says nothing itself: its caller knows what it was loading and logs that.
TEST(TrainSerializer, RefusesMalformedRecordsAndGivesTheReason) {
    // A sound entry to put ahead of a bad one, so the reader has to check the later entries as
    // well as the first.
    const std::string good = Entry(1, 3, -12.5f);
    struct Case {
        const char* what;
        std::string text;
    };
    // The length cases from "one whole entry and one byte" on are valid Base64 and fail on the
    // entry size instead: 10 and 17 bytes are not multiples of nine.
    const std::vector<Case> cases = {
        {"not Base64 at all", "not a train!"},
        {"length not a multiple of four", "AQMAAAAAAEjBAOoDAAAAABT"},
        {"white space inside", "AQMA AAAAAEjB"},
        {"padding in the middle", "AQ==AAAAAEjB"},
        {"one whole entry and one byte", engine::base64::Encode(good + Bytes({0x01}))},
        {"ten bytes", engine::base64::Encode(Repeat(Bytes({0x00}), 10))},
        {"two entries less one byte", engine::base64::Encode((good + good).substr(0, 17))},
        {"quiet NaN position", engine::base64::Encode(good + Entry(0, 1, 0x7FC00000u))},
        {"NaN with a payload", engine::base64::Encode(Entry(0, 1, 0xFF812345u))},
        {"positive infinity", engine::base64::Encode(Entry(0, 1, std::numeric_limits<float>::infinity()))},
        {"negative infinity", engine::base64::Encode(good + Entry(0, 1, -std::numeric_limits<float>::infinity()))},
        {"257 vehicles", engine::base64::Encode(Repeat(good, 257))},
        {"a position beyond the world's bounds", engine::base64::Encode(good + Entry(0, 1, 10000.5f))},
        {"the largest float", engine::base64::Encode(Entry(0, 1, -std::numeric_limits<float>::max()))},
        {"far more vehicles", engine::base64::Encode(Repeat(good, 10000))},
    };
    test::Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that a line logged for one input is reported under that
        // input's trace only.
        h.rt().logCapture().Clear();
        std::string why;
        EXPECT_FALSE(TrainSerializer::Deserialize(c.text, &why).has_value());
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(h.LogText(), "");
    }
}

// Whatever the writer accepts, the reader takes back; a slot must never hold a train the game
// cannot load.
TEST(TrainSerializer, WriterRefusesWhatTheReaderWouldRefuse) {
    const RedactorCarriageData loco(true, 0, -20.0f);
    struct Case {
        const char* what;
        Train train;
    };
    // The bad position sits in the second vehicle, behind a valid locomotive, so checking only the
    // first would not be enough.
    auto withZ = [&](float z) { return Train{loco, {false, 1, z}}; };
    const std::vector<Case> cases = {
        {"257 vehicles", Train(TrainSerializer::MaxVehicles + 1, loco)},
        {"NaN position", withZ(std::numeric_limits<float>::quiet_NaN())},
        {"positive infinity", withZ(std::numeric_limits<float>::infinity())},
        {"negative infinity", withZ(-std::numeric_limits<float>::infinity())},
        {"beyond the world's bounds", withZ(-TrainSerializer::MaxAbsPosition - 1.0f)},
    };
    test::Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(TrainSerializer::Serialize(c.train, &why).has_value());
        EXPECT_FALSE(why.empty());
    }
    // Nothing clears the log between the cases, so one check at the end covers the whole table.
    EXPECT_EQ(h.LogText(), "");
}

TEST(TrainSerializer, OneEntryOfNineBytesReads) {
    test::Harness h;
    auto read = TrainSerializer::Deserialize(engine::base64::Encode(Entry(0, 2002, -8.0f)));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (Train{{false, 2002, -8.0f}}));
}

}  // namespace
