/*
 * Checks how owned skins and items turn into slash-separated text and back, and how whole records
 * move between the store and the account. Building reads keys by prefix and number. A download
 * clears the owned keys in range, sets those the record names and writes the store out. An upload
 * goes the other way and leaves the store as it was. The download tests feed in malformed and
 * oversized lists to pin down which keys a record may touch, and the upload tests use the shared
 * back end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "game/economy/progress/OwnedList.h"
#include "game/economy/progress/ServiceDataConversion.h"
#include "ProgressFixture.h"

using Cloud::OwnedList;
using Cloud::ServiceDataConversion;

namespace {

TEST(OwnedList, BuildsFromKeysHoldingExactlyOne) {
    struct Case {
        std::vector<std::pair<const char*, int>> stored;
        const char* text;
        int count;
    } cases[] = {
        {{}, "", 0},
        {{{"sk1", 1}, {"sk4", 1}, {"sk7", 2}}, "sk1/sk4/", 2},
        {{{"sk12", 1}, {"sk4", 1}, {"sk1", 1}}, "sk1/sk4/sk12/", 3},  // number order, not key order
        {{{"sk18", 1}, {"sk19", 1}, {"sk0", 1}, {"sk3", -1}}, "sk18/", 1},  // outside the range: ignored
    };
    for (const auto& c : cases) {
        test::Harness h;
        for (auto [key, value] : c.stored) h.store().SetInt(key, value);
        // The upper limit is inclusive and numbering starts at 1, so with 18 the key sk18 is
        // listed while sk0 and sk19 are not. A key holding 2 or -1 is not owned either.
        EXPECT_EQ(OwnedList::Build("sk", 18), c.text);
        EXPECT_EQ(OwnedList::CountOwned("sk", 18), c.count);
        // The prefix keeps the lists apart: stored skins never show up as items.
        EXPECT_EQ(OwnedList::Build("item", 10), "");
    }
}

TEST(OwnedList, SplitDropsEmptyPieces) {
    using V = std::vector<std::string>;
    // Built text ends every piece with a slash, so a plain split would leave an empty last piece.
    EXPECT_EQ(OwnedList::Split(""), V{});
    EXPECT_EQ(OwnedList::Split("/"), V{});
    EXPECT_EQ(OwnedList::Split("sk1//sk4"), (V{"sk1", "sk4"}));
    EXPECT_EQ(OwnedList::Split("/item2/item10/"), (V{"item2", "item10"}));
    // Splitting checks no range and needs no closing slash, so sk25 comes through.
    EXPECT_EQ(OwnedList::Split("sk25"), V{"sk25"});
}

TEST(ServiceDataConversion, DownloadOverwritesTheProgressAndWritesTheStoreOut) {
    test::Harness h;
    auto& s = h.store();
    // sk2, sk18 and item3 are owned here but absent from the record below, so the download has to
    // clear them.
    for (auto [key, value] : {std::pair{"sk2", 1}, {"sk18", 1}, {"item3", 1}, {"km", 40}, {"coins", 90}, {"skin", 3}})
        s.SetInt(key, value);

    ServiceDataConversion::ParseAndSaveCloudDataToPrefs(5, 7, "sk1//sk4/sk25", "item2/", 2);
    EXPECT_FALSE(s.dirty());

    h.Restart();  // what was written survives a restart of the game
    auto& r = h.store();
    EXPECT_EQ(r.GetInt("km", -1), 5);
    EXPECT_EQ(r.GetInt("coins", -1), 7);
    // item10 was never stored and still reads 0 instead of the default -1, so clearing writes
    // every key in range. sk25 is set although it lies beyond the range that is cleared.
    for (auto [key, value] : {std::pair{"sk1", 1}, {"sk2", 0}, {"sk4", 1}, {"sk18", 0}, {"sk25", 1}, {"item2", 1},
                              {"item3", 0}, {"item10", 0}, {"mission1", 1}, {"mission2", 1}})
        EXPECT_EQ(r.GetInt(key, -1), value) << key;
    EXPECT_FALSE(r.HasKey("mission3"));
    EXPECT_EQ(r.GetInt("skin", -1), 3);  // the chosen skin is not part of the record
}

TEST(ServiceDataConversion, AHugeMissionCountIsCapped) {
    test::Harness h;
    ServiceDataConversion::ParseAndSaveCloudDataToPrefs(0, 0, "", "", 2000000000);
    // Two missions would set mission1 and mission2; two billion stop at mission1000, which bounds
    // the number of keys one record can create.
    EXPECT_EQ(h.store().GetInt("mission1000", 0), 1);
    EXPECT_FALSE(h.store().HasKey("mission1001"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "mission count 2000000000 capped"));
}

TEST(ServiceDataConversion, OnlyOwnedKeysOfEachListAreWritten) {
    test::Harness h;
    auto& s = h.store();
    // These values all differ from 1, the value an owned piece is written with, so a piece wrongly
    // used as a key would show.
    s.SetInt("fpsLimit", 2);
    s.SetString("password", "c2VjcmV0");
    s.SetInt("skin", 3);
    // Pieces that name other keys, or owned keys in a form no writer produces.
    ServiceDataConversion::ParseAndSaveCloudDataToPrefs(
        5, 7, "km/coins/password/fpsLimit/skin/sk/sk04/sk0/sk3x/item2/sk-1/sk1234567890/sk3/sk123456789/",
        "sk5/item/item02/items4/item4/", 0);
    // Still the 5 passed as distance, although the skin list also names km.
    EXPECT_EQ(s.GetInt("km", -1), 5);
    EXPECT_EQ(s.GetInt("coins", -1), 7);
    EXPECT_EQ(s.GetInt("fpsLimit"), 2);
    EXPECT_EQ(s.GetString("password"), "c2VjcmV0");
    EXPECT_EQ(s.GetInt("skin"), 3);
    EXPECT_EQ(s.GetInt("sk3"), 1);
    // Nine digits are accepted and ten are not; a leading zero, a sign or a trailing letter also
    // rules a piece out.
    EXPECT_EQ(s.GetInt("sk123456789"), 1);
    EXPECT_EQ(s.GetInt("item4"), 1);
    for (const char* key : {"sk", "sk04", "sk0", "sk3x", "sk-1", "sk1234567890", "item", "item02", "items4"})
        EXPECT_FALSE(s.HasKey(key)) << key;
    // Cleared as in range, not set by the other list's text.
    EXPECT_EQ(s.GetInt("item2"), 0);
    EXPECT_EQ(s.GetInt("sk5"), 0);
    // Of the 14 skin pieces only sk3 and sk123456789 pass, which leaves 12 dropped. Of the five
    // item pieces only item4 passes.
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "skins: dropped 12 pieces that are not sk keys and 0"));
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "items: dropped 4 pieces that are not item keys and 0"));
}

TEST(ServiceDataConversion, AnEndlessOwnedListIsCapped) {
    test::Harness h;
    std::string skins;
    for (int i = 1; i <= 3000; ++i) skins += "sk" + std::to_string(i) + "/";
    ServiceDataConversion::ParseAndSaveCloudDataToPrefs(0, 0, skins, "item1/", 0);
    EXPECT_EQ(h.store().GetInt("sk1000"), 1);
    EXPECT_FALSE(h.store().HasKey("sk1001"));
    // The cap applies to each list on its own, so a skin list of 3000 does not use up the room for
    // items.
    EXPECT_EQ(h.store().GetInt("item1"), 1);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Warning, "and 2000 beyond the first 1000"));
}

using UploadAgainstBackend = test::ProgressAgainstBackend;

TEST_F(UploadAgainstBackend, UploadsCarryTheStoredProgressAndChangeNothingLocally) {
    Register("uploader", 0, 0, "", "", 0);
    auto& s = h.store();
    for (auto [key, value] : {std::pair{"km", 12}, {"coins", 34}, {"sk3", 1}, {"sk9", 1}, {"sk10", 5}, {"item1", 1},
                              {"mission1", 1}})
        s.SetInt(key, value);
    // A copy taken after registration, so it includes the stored log-in and is not affected by
    // later writes.
    const auto before = s.values();

    EXPECT_EQ(Run([](auto& l) { ServiceDataConversion::GetLocalDataAndUploadToCloud(&l); }),
              "OnUpdateAllUserDataSuccess");
    // No mission counts while the game has none in range.
    EXPECT_EQ(Fetch("uploader"), "OnGetAllUserDataSuccess(12,34,sk3/sk9/,item1/,0)");

    // The shop upload has to carry all three edits: coins fall to 1, sk9 leaves the skins and
    // item4 joins the items.
    s.SetInt("coins", 1);
    s.SetInt("sk9", 0);
    s.SetInt("item4", 1);
    EXPECT_EQ(Run([](auto& l) { ServiceDataConversion::GetLocalShopDataAndUploadToCloud(&l); }),
              "OnUpdateShopUserDataSuccess");
    EXPECT_EQ(Fetch("uploader"), "OnGetAllUserDataSuccess(12,1,sk3/,item1/item4/,0)");

    // Takes back the test's own edits, so any difference that remains would come from the uploads.
    s.SetInt("coins", 34);
    s.SetInt("sk9", 1);
    s.DeleteKey("item4");
    EXPECT_EQ(s.values(), before);
}

TEST_F(UploadAgainstBackend, WithoutAStoredLogInTheUploadReportsUserNotFound) {
    h.store().SetInt("km", 3);
    EXPECT_EQ(Run([](auto& l) { ServiceDataConversion::GetLocalDataAndUploadToCloud(&l); }), "OnUserNotFound");
    EXPECT_EQ(Run([](auto& l) { ServiceDataConversion::GetLocalShopDataAndUploadToCloud(&l); }), "OnUserNotFound");
}

}  // namespace
