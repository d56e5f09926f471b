/*
 * Checks the path of a door choice from the settings panel, through the shared door state, to the
 * carriages and their doors, together with the button that switches the door flag. Taps on the
 * panel change the state at once, but the carriages hear of it only when the panel is saved or an
 * update is forced. One group of tests covers free driving, where the controls wait for the drive
 * start, and another the room scene, where they depend on the admin role and act through the room
 * links. Objects do their setup on the first harness step, so what must be in place at their start
 * is set before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/doors/AdvancedCarriageSettings.h"
#include "game/train/doors/CentralCarriageManager.h"
#include "game/train/doors/DoorCanvasManager.h"
#include "game/train/doors/GlobalDoorController.h"
#include "support/UiDriver.h"

using namespace engine;
using test::UiDriver;
using DoorMode = CentralCarriageManager::DoorMode;
using DoorType = CentralCarriageManager::DoorType;
using Push = std::pair<DoorType, DoorMode>;

namespace {

// A door animator that records what its carriage sends it.
class RecordingDoor : public Component, public CentralCarriageManager::IUpdateDoorMode {
public:
    Ref<CentralCarriageManager> carriage;
    std::vector<Push> pushes;
    // Registration waits for Start because the carriage reference is filled in only after the
    // component has been added.
    void Start() override {
        if (carriage) carriage->RegisterDoorListener(this);
    }
    void UpdateDoorSystem(DoorType t, DoorMode m) override { pushes.emplace_back(t, m); }
};

// The three fakes stand in for the room's side: this one answers with whatever role the test sets,
// and the next two count the calls they get.
class FakeGlobalSync : public Component, public RoomLinks::IRoomAdminState {
public:
    bool admin = false;
    bool IsMinePlayerAdmin() const override { return admin; }
};
class FakeDoorSync : public Component, public RoomLinks::IDoorStateSender {
public:
    int syncs = 0;
    void SyncDoors() override { ++syncs; }
};
class FakeSharedTrain : public Component, public RoomLinks::ISharedDoorSwitch {
public:
    int switches = 0;
    void SwitchDoorsAreOpen() override { ++switches; }
};

// Nothing here owns its object: the pointers are good only as long as the scene keeps the panel. A
// test in which a panel may be destroyed has to watch it through a Ref instead.
struct Panel {
    AdvancedCarriageSettings* settings;
    Button* open;
    GameObject* controlPanel;
    Button *save, *frontLeft, *backLeft, *frontRight, *backRight, *light;
    TextLabel *frontLeftText, *backLeftText, *frontRightText, *backRightText, *lightText;
};

// Hands back the button and passes its label out through the last argument. The label is a child
// of the button, so it hides and moves with it.
Button* LabelledButton(const char* name, Transform* parent, Vector2 at, TextLabel*& text) {
    Button* b = UiDriver::MakeButton(name, parent, at, {150, 50});
    text = UiDriver::MakeRect(std::string(name) + "Text", b->transform(), {0, 0}, {140, 40})
               ->gameObject()
               ->AddComponent<TextLabel>();
    return b;
}

// The open button hangs on the root rather than on the control panel, so it stays reachable while
// the panel is hidden. It also lies clear of the panel: the panel is 800 wide and reaches 400 to
// the left of its centre, while the button is centred 560 to the left. The door buttons are 50
// high with centres 100 apart, so a tap on one can't land on the next.
Panel MakePanel(Canvas* canvas, const std::string& name = "DoorSettings") {
    Panel p{};
    GameObject* root = UiDriver::MakeRect(name, canvas->transform(), {0, 0}, {1280, 720})->gameObject();
    p.open = UiDriver::MakeButton("OpenSettings", root->transform(), {-560, 300}, {100, 60});
    p.controlPanel = UiDriver::MakeRect("ControlPanel", root->transform(), {0, 0}, {800, 500})->gameObject();
    Transform* cp = p.controlPanel->transform();
    p.frontLeft = LabelledButton("FrontLeft", cp, {-200, 150}, p.frontLeftText);
    p.backLeft = LabelledButton("BackLeft", cp, {-200, 50}, p.backLeftText);
    p.frontRight = LabelledButton("FrontRight", cp, {200, 150}, p.frontRightText);
    p.backRight = LabelledButton("BackRight", cp, {200, 50}, p.backRightText);
    p.light = LabelledButton("CabinLight", cp, {0, -50}, p.lightText);
    p.save = UiDriver::MakeButton("Save", cp, {0, -180});
    p.controlPanel->SetActive(false);
    auto* s = root->AddComponent<AdvancedCarriageSettings>();
    s->ControlPanel = Ref<GameObject>(p.controlPanel);
    s->openSettingsButton = Ref<Button>(p.open);
    s->openSettingsButtonImage = Ref<Image>(p.open->GetComponent<Image>());
    s->saveButton = Ref<Button>(p.save);
    s->frontLeftButton = Ref<Button>(p.frontLeft);
    s->frontLeftText = Ref<TextLabel>(p.frontLeftText);
    s->backLeftButton = Ref<Button>(p.backLeft);
    s->backLeftText = Ref<TextLabel>(p.backLeftText);
    s->frontRightButton = Ref<Button>(p.frontRight);
    s->frontRightText = Ref<TextLabel>(p.frontRightText);
    s->backRightButton = Ref<Button>(p.backRight);
    s->backRightText = Ref<TextLabel>(p.backRightText);
    s->cabinLightButton = Ref<Button>(p.light);
    s->cabinLightText = Ref<TextLabel>(p.lightText);
    p.settings = s;
    return p;
}

struct Carriage {
    CentralCarriageManager* manager;
    GameObject* cabinLight;
    RecordingDoor* door;
};

// The door is added before the manager so that it starts first and is already listening when the
// manager starts. The manager's start then pushes the four modes to it, which is why tests that
// look at later pushes clear the list first. Swapping the two would change the counts these tests
// expect.
Carriage MakeCarriage(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    Carriage c{};
    c.cabinLight = GameObject::Create(name + "Light", go->transform());
    c.door = GameObject::Create(name + "Door", go->transform())->AddComponent<RecordingDoor>();
    c.manager = go->AddComponent<CentralCarriageManager>();
    c.manager->cabinLight = Ref<GameObject>(c.cabinLight);
    c.door->carriage = Ref<CentralCarriageManager>(c.manager);
    return c;
}

DoorCanvasManager* MakeDoorButton(Canvas* canvas) {
    // The manager sits apart from its button: it must hear a master change while the button is hidden.
    Button* b = UiDriver::MakeButton("Doors", canvas->transform(), {560, 300}, {100, 60});
    auto* m = GameObject::Create("DoorControls", canvas->transform())->AddComponent<DoorCanvasManager>();
    m->switchDoorsButton = Ref<Button>(b);
    m->switchDoorsButtonImage = Ref<Image>(b->GetComponent<Image>());
    return m;
}

// The free-drive pieces: door state, door flag, train controller, one carriage and both controls.
struct DoorsTest : ::testing::Test {
    // Members are built in the order they are declared: the harness comes before the driver and
    // the scene objects, and the canvas before the two controls placed on it.
    test::Harness h;
    UiDriver ui{h};
    AdvancedCarriageDoorData* data = GameObject::Create("DoorData")->AddComponent<AdvancedCarriageDoorData>();
    GlobalDoorController* flag = GameObject::Create("DoorFlag")->AddComponent<GlobalDoorController>();
    DefaultTrainController* controller = GameObject::Create("Train")->AddComponent<DefaultTrainController>();
    Carriage car = MakeCarriage("Car1");
    Canvas* canvas = UiDriver::MakeCanvas();
    Panel panel = MakePanel(canvas);
    DoorCanvasManager* doorButton = MakeDoorButton(canvas);

    // Call this after the first step, when the controls have started. It reaches the fixture's own
    // panel through a raw pointer, so it can't be used once that panel has been replaced.
    void StartDrive() {
        controller->gameStarted = true;
        // The controller's start event, as its drive start sends it to every registered control.
        panel.settings->OnGameStarted();
        doorButton->OnGameStarted();
    }
    // The order is front left, back left, front right, back right, light. It differs from the
    // order of the pushes, which goes back left, back right, front left, front right.
    std::vector<std::string> Labels() const {
        return {panel.frontLeftText->text(), panel.backLeftText->text(), panel.frontRightText->text(),
                panel.backRightText->text(), panel.lightText->text()};
    }
};

TEST_F(DoorsTest, PanelCyclesAGroupAtOnceAndSavePushesEveryGroupInOrder) {
    h.Step();
    StartDrive();
    // Drops the four modes pushed when the carriage started, so that the list shows only what the
    // panel causes.
    car.door->pushes.clear();
    ASSERT_TRUE(ui.Tap(panel.open->gameObject()));
    ASSERT_TRUE(panel.controlPanel->activeSelf());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Closed", "Closed", "Closed", "Closed", "Disabled"}));

    const DoorMode cycle[] = {DoorMode::OpenWithoutStairs, DoorMode::OpenWithStairs, DoorMode::Closed};
    const char* labels[] = {"Opened without stairs", "Opened with stairs", "Closed"};
    // Three taps bring the group back to Closed. The other groups stay closed meanwhile, so
    // AtLeastOneDoorOpened() depends on this one alone.
    for (int i = 0; i < 3; ++i) {
        ui.Tap(panel.frontLeft->gameObject());
        EXPECT_EQ(data->frontLeft, cycle[i]);
        EXPECT_EQ(panel.frontLeftText->text(), labels[i]);
        EXPECT_EQ(data->AtLeastOneDoorOpened(), cycle[i] != DoorMode::Closed);
    }
    ui.Tap(panel.backRight->gameObject());
    ui.Tap(panel.light->gameObject());
    EXPECT_EQ(panel.lightText->text(), "Enabled");
    // Nothing reaches the carriage before the save.
    EXPECT_TRUE(car.door->pushes.empty());
    EXPECT_FALSE(car.cabinLight->activeSelf() && !data->cabinLightsEnabled);

    ui.Tap(panel.save->gameObject());
    EXPECT_FALSE(panel.controlPanel->activeSelf());
    // A save sends all four groups, changed or not: only the back right one was left open, by its
    // single tap, and the other three go out as Closed.
    EXPECT_EQ(car.door->pushes, (std::vector<Push>{{DoorType::BackLeft, DoorMode::Closed},
                                                   {DoorType::BackRight, DoorMode::OpenWithoutStairs},
                                                   {DoorType::FrontLeft, DoorMode::Closed},
                                                   {DoorType::FrontRight, DoorMode::Closed}}));
    EXPECT_TRUE(car.cabinLight->activeSelf());
    ui.Tap(panel.open->gameObject());
    ui.Tap(panel.light->gameObject());
    ui.Tap(panel.save->gameObject());
    EXPECT_FALSE(car.cabinLight->activeSelf());
}

TEST_F(DoorsTest, LabelsAreShownInThePlayersLanguage) {
    // Stored before the first step, so the controls already find the language when they start.
    h.store().SetInt("lang", 2);
    h.Step();
    StartDrive();
    ui.Tap(panel.open->gameObject());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Зачинено", "Зачинено", "Зачинено", "Зачинено", "Вимкнено"}));
    ui.Tap(panel.frontRight->gameObject());
    ui.Tap(panel.light->gameObject());
    EXPECT_EQ(panel.frontRightText->text(), "Відчинено без сходинок");
    EXPECT_EQ(panel.lightText->text(), "Увімкнено");
}

TEST_F(DoorsTest, ModeOutsideTheThreeReadsAsClosedAndIsNotOpen) {
    h.Step();
    StartDrive();
    data->backRight = static_cast<DoorMode>(7);
    EXPECT_FALSE(data->AtLeastOneDoorOpened());
    ui.Tap(panel.open->gameObject());
    EXPECT_EQ(panel.backRightText->text(), "Closed");
    // The next mode is the one that follows Closed, so a single tap brings a value outside the
    // range back into the cycle.
    ui.Tap(panel.backRight->gameObject());
    EXPECT_EQ(data->backRight, DoorMode::OpenWithoutStairs);

    // Starts from a mode other than the first so that a rejected number which still wrote to the
    // result would show. The numbers tried include -1 and 3, the nearest ones outside the accepted
    // 0 to 2.
    DoorMode m = DoorMode::OpenWithStairs;
    for (int v : {-1, 3, 7}) EXPECT_FALSE(CentralCarriageManager::TryDoorMode(v, m)) << v;
    EXPECT_EQ(m, DoorMode::OpenWithStairs);
    for (int v : {0, 1, 2}) {
        ASSERT_TRUE(CentralCarriageManager::TryDoorMode(v, m));
        EXPECT_EQ(static_cast<int>(m), v);
    }
}

TEST_F(DoorsTest, ControlsWaitForTheDriveStart) {
    h.Step();
    // Panel: locked until the start event.
    EXPECT_FALSE(panel.open->enabled());
    EXPECT_FALSE(panel.open->GetComponent<Image>()->enabled());
    EXPECT_FALSE(ui.Tap(panel.open->gameObject()));
    EXPECT_FALSE(panel.controlPanel->activeSelf());
    // Door button: only transparent; it still works.
    Image* doorImage = doorButton->switchDoorsButtonImage.get();
    // Only the alpha is taken down; red stays at 1, so the image keeps its colour for when it is
    // shown again.
    EXPECT_EQ(doorImage->color.a, 0);
    EXPECT_EQ(doorImage->color.r, 1);
    ui.Tap(doorButton->switchDoorsButton->gameObject());
    EXPECT_TRUE(flag->isOpen);

    StartDrive();
    EXPECT_EQ(doorImage->color.a, 1);
    ui.Tap(panel.open->gameObject());
    EXPECT_TRUE(panel.controlPanel->activeSelf());
    ui.Tap(doorButton->switchDoorsButton->gameObject());
    EXPECT_FALSE(flag->isOpen);
    // The value is written as alpha, so 1 is fully visible despite the method's name. It is held
    // between 0 and 1: 1.7 becomes 1 and -0.5 becomes 0.
    doorButton->SetImageTransparency(1.7f);
    EXPECT_EQ(doorImage->color.a, 1);
    doorButton->SetImageTransparency(-0.5f);
    EXPECT_EQ(doorImage->color.a, 0);
}

TEST_F(DoorsTest, FirstPanelToStartStaysAndALaterOneReplacesIt) {
    Panel second = MakePanel(canvas, "SecondPanel");
    // Taken before the step because one of the panels is destroyed in it: a Ref then reads as
    // false, while the raw pointer could no longer be used. Of two panels that start in the same
    // step, the first one stays and the second goes together with its object.
    Ref<AdvancedCarriageSettings> first(panel.settings), other(second.settings);
    Ref<GameObject> otherObject(second.settings->gameObject());
    h.Step();
    EXPECT_TRUE(first);
    EXPECT_TRUE(panel.settings->gameObject()->activeSelf());
    EXPECT_FALSE(other);
    EXPECT_FALSE(otherObject);

    // This panel starts a step after the first one has settled, and now the newcomer wins. It gets
    // the start event directly, since StartDrive() would call the panel that is gone.
    Panel later = MakePanel(canvas, "LaterPanel");
    h.Step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(later.settings->gameObject()->activeInHierarchy());
    later.settings->OnGameStarted();
    ui.Tap(later.open->gameObject());
    EXPECT_TRUE(later.controlPanel->activeSelf());
}

TEST_F(DoorsTest, CarriagesHearPushesInRegistrationOrderUntilDestroyed) {
    Carriage second = MakeCarriage("Car2");
    data->frontRight = DoorMode::OpenWithStairs;
    h.Step();
    // Each door started before its carriage, so the carriage's registration already pushed to it.
    EXPECT_EQ(second.door->pushes.size(), 4u);
    std::vector<std::string> order;
    // A plain listener on the test's stack rather than a component. The state keeps its address,
    // so each registration has to be taken back before the test returns. Both probes write to one
    // list, which shows the order across them.
    struct Probe : AdvancedCarriageDoorData::IUpdateCarriageListener {
        std::vector<std::string>* order;
        std::string name;
        void OnUpdateCarriage() override { order->push_back(name); }
    };
    Probe a, b;
    a.order = b.order = &order;
    a.name = "a";
    b.name = "b";
    data->RegisterUpdateCarriageListener(&a);
    data->RegisterUpdateCarriageListener(&b);
    // The same listener may be registered twice, and each registration calls it at once, which
    // gives a, b, a.
    data->RegisterUpdateCarriageListener(&a);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a"}));
    order.clear();
    // Takes out the first of the two entries for this listener. The later one keeps its place
    // behind b, so the next update runs b, a.
    data->RemoveUpdateCarriageListener(&a);
    car.door->pushes.clear();
    second.door->pushes.clear();
    data->ForceUpdateCarriage();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(car.door->pushes.back(), (Push{DoorType::FrontRight, DoorMode::OpenWithStairs}));
    EXPECT_EQ(second.door->pushes.size(), 4u);

    Destroy(car.manager->gameObject());
    h.Step();
    second.door->pushes.clear();
    // The update now has to pass over the destroyed carriage and still reach the second one,
    // exactly once with its four groups.
    data->ForceUpdateCarriage();
    EXPECT_EQ(second.door->pushes.size(), 4u);
    // One entry for each probe is left after the earlier removal, so these two calls clear the
    // list.
    data->RemoveUpdateCarriageListener(&b);
    data->RemoveUpdateCarriageListener(&a);
}

TEST_F(DoorsTest, RegistrationPushesTheCurrentModesToDoorsAlreadyListening) {
    data->backLeft = DoorMode::OpenWithoutStairs;
    data->cabinLightsEnabled = true;
    GameObject* go = GameObject::Create("Car3");
    // Turns the usual order round. The carriage is inactive and can't start, while the door is a
    // separate object outside it, so the first step registers the door with a carriage that has
    // not started. Registering alone pushes nothing; the four modes arrive once the carriage is
    // activated and starts.
    go->SetActive(false);
    auto* manager = go->AddComponent<CentralCarriageManager>();
    GameObject* light = GameObject::Create("Light3", go->transform());
    // Hidden beforehand, so that finding it shown later proves the enabled state was applied.
    light->SetActive(false);
    manager->cabinLight = Ref<GameObject>(light);
    auto* door = GameObject::Create("Door3")->AddComponent<RecordingDoor>();
    door->carriage = Ref<CentralCarriageManager>(manager);
    h.Step();  // the door registers; its carriage has not started
    EXPECT_TRUE(door->pushes.empty());
    go->SetActive(true);
    h.Step();
    ASSERT_EQ(door->pushes.size(), 4u);
    EXPECT_EQ(door->pushes.front(), (Push{DoorType::BackLeft, DoorMode::OpenWithoutStairs}));
    EXPECT_TRUE(light->activeSelf());
}

// "MPscene": the controls follow the admin role.
struct RoomDoorsTest : ::testing::Test {
    test::Harness h;
    UiDriver ui{h};
    FakeGlobalSync* sync = nullptr;
    FakeDoorSync* doorSync = nullptr;
    FakeSharedTrain* shared = nullptr;
    AdvancedCarriageDoorData* data = nullptr;
    GlobalDoorController* flag = nullptr;
    Carriage car{};
    Panel panel{};
    DoorCanvasManager* doorButton = nullptr;

    // The pointers above are null until this has run, so each room test begins with it. The role
    // is set while the scene is being built, before the step in which the controls start and look
    // at it. There is no train controller here and no start event is sent.
    void Build(bool admin) {
        h.LoadScene("MPscene", [&, admin] {
            sync = GameObject::Create("GlobalSync")->AddComponent<FakeGlobalSync>();
            sync->admin = admin;
            doorSync = GameObject::Create("DoorSync")->AddComponent<FakeDoorSync>();
            shared = GameObject::Create("SharedTrain")->AddComponent<FakeSharedTrain>();
            data = GameObject::Create("DoorData")->AddComponent<AdvancedCarriageDoorData>();
            flag = GameObject::Create("DoorFlag")->AddComponent<GlobalDoorController>();
            car = MakeCarriage("Car1");
            Canvas* canvas = UiDriver::MakeCanvas();
            panel = MakePanel(canvas);
            doorButton = MakeDoorButton(canvas);
        });
        h.Step();
    }
};

TEST_F(RoomDoorsTest, NonAdminSeesNoControlsUntilItBecomesMaster) {
    Build(false);
    EXPECT_FALSE(panel.open->gameObject()->activeSelf());
    EXPECT_FALSE(doorButton->switchDoorsButton->gameObject()->activeSelf());

    RoomPlayer me{1, "me", true}, other{2, "other", false};
    // The fake's admin value stays false throughout, so the controls appear because of the player
    // named in the event. The next dispatch names a player whose last field is false, and the
    // controls go away again, closing the open panel with them.
    NetworkCallbacksComponent::DispatchMasterClientSwitched(me);
    EXPECT_TRUE(panel.open->gameObject()->activeSelf());
    EXPECT_TRUE(doorButton->switchDoorsButton->gameObject()->activeSelf());
    ui.Tap(panel.open->gameObject());
    ui.Tap(panel.frontLeft->gameObject());
    car.door->pushes.clear();

    NetworkCallbacksComponent::DispatchMasterClientSwitched(other);
    EXPECT_FALSE(panel.open->gameObject()->activeSelf());
    EXPECT_FALSE(doorButton->switchDoorsButton->gameObject()->activeSelf());
    EXPECT_FALSE(panel.controlPanel->activeSelf());
    // Closed without saving: the choice stays in the state, the carriage heard nothing.
    EXPECT_EQ(data->frontLeft, DoorMode::OpenWithoutStairs);
    EXPECT_TRUE(car.door->pushes.empty());
    EXPECT_EQ(doorSync->syncs, 0);
}

TEST_F(RoomDoorsTest, AdminSavesToTheRoomAndDrivesTheSharedDoorFlag) {
    Build(true);
    ASSERT_TRUE(panel.open->enabled());  // no drive start is awaited in a room
    ui.Tap(panel.open->gameObject());
    ui.Tap(panel.save->gameObject());
    EXPECT_EQ(doorSync->syncs, 1);
    // In a room the button passes the request to the shared switch and leaves the local flag
    // alone, so the flag still reads false.
    ui.Tap(doorButton->switchDoorsButton->gameObject());
    EXPECT_EQ(shared->switches, 1);
    EXPECT_FALSE(flag->isOpen);
}

TEST(DoorMasterSwitchTest, OutsideTheRoomSceneAMasterChangeDoesNothing) {
    test::Harness h;
    auto* sync = GameObject::Create("GlobalSync")->AddComponent<FakeGlobalSync>();
    // Neither the missing admin role nor the change to another player may hide the controls here,
    // because both count only in the room scene. The first step covers the role, and the dispatch
    // after it covers the change.
    sync->admin = false;
    Canvas* canvas = UiDriver::MakeCanvas();
    Panel panel = MakePanel(canvas);
    DoorCanvasManager* button = MakeDoorButton(canvas);
    h.Step();
    NetworkCallbacksComponent::DispatchMasterClientSwitched(RoomPlayer{2, "other", false});
    EXPECT_TRUE(panel.open->gameObject()->activeSelf());
    EXPECT_TRUE(button->switchDoorsButton->gameObject()->activeSelf());
}

}  // namespace
