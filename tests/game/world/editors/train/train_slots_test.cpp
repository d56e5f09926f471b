/*
 * Checks that what the editor saves and what it loads agree on which trains are valid. The load
 * cases plant a name and a record in the store, open the scene and press Load, then see either the
 * stored train or the editor's own one untouched. The save manager is tested alone against trains
 * its reader refuses. The slot row is followed through its cycle of naming, saving, refusing to
 * overwrite, and deleting, which frees the slot but keeps an empty record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "content/scenes/parts/TrainEditor.h"
#include "engine/core/Runtime.h"
#include "engine/text/Base64.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/world/editors/TrainSerializer.h"
#include "game/world/editors/train/TrainSaveManager.h"
#include "game/world/editors/train/TrainSaveSlot.h"
#include "support/EditorScene.h"
#include "support/FreeDriveSession.h"
#include "support/Harness.h"

using namespace engine;
namespace te = content::train_editor;
using Train = std::vector<RedactorCarriageData>;

namespace {

// Only for trains the writer accepts: value() throws on a refused one, so the invalid records
// below are patched together from accepted ones.
std::string Record(const Train& train) { return TrainSerializer::Serialize(train).value(); }

// What a slot holds, from the stored keys of a previous run, against what a load makes of it.
TEST(TrainSlotLoad, ReadsOnlyTrainsThatStartWithALocomotiveAndKeepsTheListsInStep) {
    const RedactorCarriageData loco(true, 0, -20), coach(false, 0, 0), sleeper(false, 1, 26);
    // Already at the limit of 256 with the locomotive in front; the one entry appended below makes
    // it 257.
    Train tooLong(TrainSerializer::MaxVehicles, coach);
    tooLong.front() = loco;
    // The writer refuses such a train, so the record is put together by hand.
    const std::string tooLongText = base64::Encode(*base64::Decode(Record(tooLong)) + *base64::Decode(Record({coach})));
    std::string farOut = *base64::Decode(Record({loco, coach}));
    const float far = 1.0e9f;
    // The z follows 5 bytes of flag and id within an entry. With 9 bytes per entry the second
    // car's z starts at byte 14. It is copied bytewise because that offset is not aligned for a
    // float.
    std::memcpy(&farOut[TrainSerializer::EntrySize + 5], &far, sizeof far);  // the second car's z
    struct Case {
        const char* what;
        std::string record;
        bool loads;
        std::vector<int> ids;  // of the train the editor holds afterwards
    };
    // An unknown carriage costs only itself, and the sleeper behind it still loads, but an unknown
    // or missing locomotive refuses the whole train. The writer accepts a train of carriages only,
    // so that rule is enforced on loading.
    const std::vector<Case> cases = {
        {"locomotive and two carriages", Record({loco, coach, sleeper}), true, {0, 0, 1}},
        {"an unknown further carriage is left out of both lists",
         Record({loco, coach, {false, 2999, 13}, sleeper}), true, {0, 0, 1}},
        {"a baggage id with the locomotive flag is a carriage", Record({loco, {true, 1001, 0}}), true, {0, 1001}},
        {"257 vehicles", tooLongText, false, {}},
        {"carriages only", Record({coach, sleeper}), false, {}},
        {"an unknown locomotive first", Record({{true, 99, -20}, coach}), false, {}},
        {"the empty record", "", false, {}},
        {"not Base64", "@@not a train@@", false, {}},
        {"a carriage beyond the world's bounds", base64::Encode(farOut), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so neither stored keys nor an edited train carry over from the
        // one before.
        test::Harness h;
        h.store().SetString(te::SlotNameKey(0), "Saved");
        h.store().SetString(te::SlotRecordKey(0), c.record);
        test::FreeDriveSession drive(h);
        ASSERT_TRUE(drive.Load(true)) << h.LogText();
        // The editor holds a train of its own when the slot is loaded.
        ASSERT_TRUE(drive.Play(std::string(test::kOpenEditor) +
                               "press Locomotive2\npress CatFreightButton\npress Carriage3\npress OpenTrainSaves\npress Load\nwait 1\n"))
            << h.LogText();
        TrainRedactor* r = test::Editor();
        const Train& held = r->GetCreatedTrain();
        ASSERT_EQ(held.size(), r->spawnedCars().size());
        // Counting the children also catches cars of the replaced train that left the lists but
        // stayed in the scene.
        ASSERT_EQ(r->theTrain->transform()->childCount(), static_cast<int>(held.size()));
        if (c.loads) {
            std::vector<int> ids;
            for (const auto& e : held) ids.push_back(e.GetID());
            EXPECT_EQ(ids, c.ids);
            EXPECT_TRUE(held.front().CheckIsLoc());
            // Only the first entry may be a locomotive: the flag stored with id 1001 must come
            // back cleared.
            for (size_t i = 1; i < held.size(); ++i) EXPECT_FALSE(held[i].CheckIsLoc()) << i;
            EXPECT_FALSE(GameObject::Find(te::SaveWindow));
        } else {
            // A refused record must leave the train built before it, Locomotive2 and Carriage3.
            // The locomotive's z is copied from the train itself, so only its flag and id are
            // really compared.
            EXPECT_EQ(held, (Train{{true, 2, held[0].GetZPos()}, {false, 3, 0}}));
            EXPECT_EQ(r->loadedCar()->name(), "clone0");
            EXPECT_TRUE(h.LogContains(LogLevel::Error, "[TrainSaveManager] Slot 'trainSlotData0' not loaded"))
                << h.LogText();
            // The window closes only on success, which leaves the player able to pick another
            // slot.
            EXPECT_TRUE(GameObject::Find(te::SaveWindow));
        }
    }
}

// The save manager's own store operation refuses, like the slot rows, a train its reader would
// refuse, so no key ever holds a record the game cannot load.
TEST(TrainSaveManagerStore, NeverStoresATrainTheReaderWouldRefuse) {
    test::Harness h;
    auto* saver = GameObject::Create("saver")->AddComponent<TrainSaveManager>();
    const RedactorCarriageData loco(true, 0, -20);
    // One vehicle over the limit, then a valid count with a position that is not a number; neither
    // may create the key.
    saver->SaveCreatedTrain("slot", Train(TrainSerializer::MaxVehicles + 1, loco));
    saver->SaveCreatedTrain("slot", {loco, {false, 0, std::numeric_limits<float>::quiet_NaN()}});
    EXPECT_FALSE(h.store().HasKey("slot"));
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "[TrainSaveManager] Train not saved in 'slot'")) << h.LogText();
    saver->SaveCreatedTrain("slot", {loco});
    EXPECT_EQ(TrainSerializer::Deserialize(h.store().GetString("slot")), (Train{loco}));
    saver->DeleteTrain("slot");
    // The fallback tells the two outcomes apart: a removed key would give "absent", while a
    // deleted train leaves an empty value.
    EXPECT_EQ(h.store().GetString("slot", "absent"), "");
}

struct TrainSlotRow : ::testing::Test {
    test::Harness h;
    test::FreeDriveSession drive{h};
    void SetUp() override {
        ASSERT_TRUE(drive.Load(true)) << h.LogText();
        ASSERT_TRUE(drive.Play(std::string(test::kOpenEditor) + "press OpenTrainSaves\n")) << h.LogText();
    }
    GameObject* Row() { return GameObject::Find(te::SlotRow(0)); }
    Button* Child(const char* name) { return Row()->transform()->Find(name)->gameObject()->GetComponent<Button>(); }
    InputField* Field() {
        return Row()->transform()->Find(content::ui::slot_row::Field)->gameObject()->GetComponent<InputField>();
    }
};

TEST_F(TrainSlotRow, SavesANamedTrainIntoAFreeSlotOnceAndDeleteLeavesTheEmptyRecord) {
    Button* save = Child(content::ui::slot_row::Save);
    ASSERT_TRUE(drive.Play("type SlotName Mine\nwait 1\n"));
    EXPECT_FALSE(save->IsInteractable());  // nothing built yet
    test::Editor()->SelectLocomotiveFromUI(0);
    // The button's state is checked after a frame has run, not right after the train changes.
    h.Step();
    EXPECT_TRUE(save->IsInteractable());
    ASSERT_TRUE(drive.Play("press Save\n"));
    EXPECT_EQ(h.store().GetString(te::SlotNameKey(0)), "Mine");
    const std::string record = h.store().GetString(te::SlotRecordKey(0));
    EXPECT_EQ(TrainSerializer::Deserialize(record)->size(), 1u);
    EXPECT_TRUE(Field()->readOnly);
    EXPECT_TRUE(Child(content::ui::slot_row::Load)->IsInteractable());

    // A used slot is never overwritten, whatever the press.
    test::Editor()->SelectDefaultCarriageFromUI(0);
    h.Step();
    EXPECT_FALSE(save->IsInteractable());
    // Calls the save directly, past the disabled button, so the refusal has to come from SaveTrain
    // itself. The row is fetched by its base type, and the unchecked cast relies on this window's
    // rows being train slots.
    static_cast<TrainSaveSlot*>(Row()->GetComponent<SaveSlotRow>())->SaveTrain();
    // The train has two vehicles by now, so an overwrite would change the record.
    EXPECT_EQ(h.store().GetString(te::SlotRecordKey(0)), record);

    ASSERT_TRUE(drive.Play("press Delete\n"));
    // Deleting treats the two keys differently: the name is removed, while the record stays as an
    // empty value.
    EXPECT_FALSE(h.store().HasKey(te::SlotNameKey(0)));
    EXPECT_TRUE(h.store().HasKey(te::SlotRecordKey(0)));
    EXPECT_EQ(h.store().GetString(te::SlotRecordKey(0), "absent"), "");
    EXPECT_FALSE(Field()->readOnly);
    EXPECT_EQ(Field()->text(), "");
    EXPECT_FALSE(Child(content::ui::slot_row::Load)->IsInteractable());

    // Any typed name counts, spaces included.
    Field()->SetText("   ");
    h.Step();
    EXPECT_TRUE(save->IsInteractable());
}

}  // namespace
