/*
 * Drives the UI event system with simulated fingers and checks which widget hears what. A driver
 * turns taps, drags and separate down, move and up steps into input at screen points, and the
 * tests read the outcome from listener counters, from a component that logs pointer events in
 * order, or from the list of raycast hits. The points assume a 1280 by 720 screen, so a widget at
 * {0, 0} is centred on {640, 360}. Later tests cover scene changes, failing listeners and panels
 * placed in the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/UiDriver.h"

using namespace engine;
using test::UiDriver;

namespace {

// Records every pointer event it hears, in order.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> events;
    std::vector<Vector2> dragDeltas;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag");
        // The delta is kept apart from the event names so that a test can compare the movement of
        // each drag step.
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// Counts a button's listeners.
struct Counts {
    int click = 0, down = 0, up = 0;
    void Watch(Button* b) {
        b->onClick.AddListener([this] { ++click; });
        b->onPointerDown.AddListener([this] { ++down; });
        b->onPointerUp.AddListener([this] { ++up; });
    }
};

using Events = std::vector<std::string>;

// The members are built in the order written: the driver needs the harness, and the canvas needs
// the runtime that the harness sets up.
struct EventsTest : ::testing::Test {
    test::Harness h;
    UiDriver ui{h};
    Canvas* canvas = UiDriver::MakeCanvas();
};

TEST_F(EventsTest, OverlappingWidgetsTheFrontOneTakesThePress) {
    // A at the centre, B drawn later and shifted right so they overlap between x 660 and 720.
    struct Case {
        const char* what;
        bool bInteractable;
        bool bBlocksRaycasts;
        Vector2 point;
        int aClicks, bClicks;
    };
    const Case cases[] = {
        {"overlap goes to the front widget", true, true, {690, 360}, 0, 1},
        {"only A under the point", true, true, {600, 360}, 1, 0},
        {"a non-interactable front widget still takes the press", false, true, {690, 360}, 0, 0},
        {"a group that lets raycasts through exposes A", true, false, {690, 360}, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets its own runtime, so buttons from an earlier case can't lie under the tap
        // of the next.
        test::Harness hh;
        UiDriver d{hh};
        Canvas* c = UiDriver::MakeCanvas();
        Button* a = UiDriver::MakeButton("A", c->transform(), {0, 0}, {160, 60});
        Button* b = UiDriver::MakeButton("B", c->transform(), {100, 0}, {160, 60});
        b->SetInteractable(k.bInteractable);
        // The group is added in every case and differs only in its flag. The cases with true
        // therefore also show that the mere presence of a group changes nothing.
        b->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = k.bBlocksRaycasts;
        Counts ca, cb;
        ca.Watch(a);
        cb.Watch(b);
        d.TapAt(k.point);
        EXPECT_EQ(ca.click, k.aClicks);
        EXPECT_EQ(cb.click, k.bClicks);
    }
}

TEST_F(EventsTest, RaycastListsEveryHitFrontToBackAcrossCanvases) {
    Image* back = UiDriver::MakeImage("back", canvas->transform(), {0, 0}, {400, 400});
    // A child is drawn after its parent, so it has to come before it in the front-to-back list.
    Image* label = UiDriver::MakeImage("child", back->transform(), {0, 0}, {50, 50});
    Canvas* top = UiDriver::MakeCanvas("Top");
    top->sortingOrder = 5;
    Image* popup = UiDriver::MakeImage("popup", top->transform(), {0, 0}, {100, 100});
    // This image is drawn over the popup at the same place, yet it must not be listed because it
    // is no raycast target.
    Image* noTarget = UiDriver::MakeImage("deco", top->transform(), {0, 0}, {100, 100});
    noTarget->raycastTarget = false;
    // A camera canvas sits behind every overlay canvas whatever its order.
    auto* cam = GameObject::Create("cam")->AddComponent<test::PinholeCamera>();
    Canvas* world = UiDriver::MakeCanvas("World");
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->SetWorldCamera(cam);
    // The order of 100 is far above the overlay's 5, so a sort by order alone would put this
    // canvas first instead of last.
    world->sortingOrder = 100;
    Image* hud = UiDriver::MakeImage("hud", world->transform(), {0, 0}, {100, 100});

    auto hits = EventSystem::current()->RaycastAll({640, 360});
    std::vector<GameObject*> order;
    for (auto& r : hits) order.push_back(r.gameObject.get());
    EXPECT_EQ(order, (std::vector<GameObject*>{popup->gameObject(), label->gameObject(), back->gameObject(),
                                               hud->gameObject()}));
    // A hit on a camera canvas carries the camera it was cast through.
    EXPECT_EQ(hits.back().camera, cam);
    // The largest image covers x 440 to 840 and y 160 to 560, so the point {10, 10} meets nothing.
    EXPECT_TRUE(EventSystem::current()->RaycastAll({10, 10}).empty());
}

TEST_F(EventsTest, PressOnAChildLabelBubblesToTheButton) {
    Button* b = UiDriver::MakeButton("B", canvas->transform(), {0, 0});
    auto* label =
        UiDriver::MakeRect("Text", b->transform(), {0, 0}, {100, 30})->gameObject()->AddComponent<TextLabel>();
    Counts c;
    c.Watch(b);
    // Without this check the test could pass with the label ignored and the button hit directly,
    // which would prove nothing about bubbling.
    ASSERT_EQ(ui.TopHitAt({640, 360}), label->gameObject());
    ui.Tap(label->gameObject());
    EXPECT_EQ(c.down, 1);
    EXPECT_EQ(c.up, 1);
    EXPECT_EQ(c.click, 1);
}

TEST_F(EventsTest, ReleaseOutsideThePressedWidgetIsNoClick) {
    Button* b = UiDriver::MakeButton("B", canvas->transform(), {0, 0});
    Counts c;
    c.Watch(b);
    ui.Drag({640, 360}, {900, 360});
    EXPECT_EQ(c.down, 1);
    EXPECT_EQ(c.up, 1);
    // The button hears the release although the finger is elsewhere, so presses and releases stay
    // paired; only the click depends on where the finger lifts.
    EXPECT_EQ(c.click, 0);
    // Pressed outside, released on it: the button never took the press.
    ui.Drag({900, 360}, {640, 360});
    // The counts carry on from the first drag: a value still at 1 means that the second drag added
    // no press.
    EXPECT_EQ(c.down, 1);
    EXPECT_EQ(c.click, 0);
    // Back inside before the lift: a click.
    ui.Drag({640, 360}, {645, 362});
    EXPECT_EQ(c.click, 1);
}

// The press fixes the receiver of the whole gesture. The pad spans x 590 to 690 and the other
// widget 890 to 990, so both moves end outside the pad and the last one is over the other widget.
TEST_F(EventsTest, DragStaysWithTheWidgetThatTookThePressAfterLeavingIt) {
    auto* r =
        UiDriver::MakeImage("pad", canvas->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    auto* other =
        UiDriver::MakeImage("other", canvas->transform(), {300, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    ui.Down({640, 360});
    ui.Move({700, 360});  // past the threshold and outside the pad
    ui.Move({940, 360});  // over the other widget
    ui.Up({940, 360});
    // No click appears because the release is over another widget, and the release is reported
    // before the end of the drag.
    EXPECT_EQ(r->events, (Events{"down", "begin", "drag", "drag", "up", "end"}));
    // Each delta counts from the previous point, not from the press: 640 to 700 gives 60, then 700
    // to 940 gives 240.
    EXPECT_EQ(r->dragDeltas, (std::vector<Vector2>{{60, 0}, {240, 0}}));
    EXPECT_TRUE(other->events.empty());
}

TEST_F(EventsTest, DragBeginsOnlyOnceTheThresholdIsReached) {
    auto* r =
        UiDriver::MakeImage("pad", canvas->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<Recorder>();
    ui.Down({640, 360});
    // Six pixels on each axis give the square root of 72, about 8.49, which is short of the
    // threshold of 10.
    ui.Move({646, 366});  // 8.49 px
    EXPECT_EQ(r->events, (Events{"down"}));
    // Offsets of 6 and 8 give exactly 10, so the comparison must include the threshold itself. The
    // move that reaches it reports both the beginning and the first drag step.
    ui.Move({646, 368});  // exactly 10 px from the press
    EXPECT_EQ(r->events, (Events{"down", "begin", "drag"}));
    ui.Up({646, 368});
    // The release over the same widget is still a click: the drag belongs to the pressed object.
    EXPECT_EQ(r->events, (Events{"down", "begin", "drag", "up", "click", "end"}));
}

TEST_F(EventsTest, DragTakenByAParentEndsTheButtonsPressWithoutAClick) {
    // The list listens for drags and presses, while the button inside it takes presses. That
    // splits one gesture between two objects.
    auto* list =
        UiDriver::MakeImage("list", canvas->transform(), {0, 0}, {400, 400})->gameObject()->AddComponent<Recorder>();
    Button* item = UiDriver::MakeButton("item", list->transform(), {0, 0});
    Counts c;
    c.Watch(item);
    ui.Down({640, 360});
    EXPECT_EQ(c.down, 1);
    // At 40 pixels the drag begins and goes to the list. The button loses its press at that
    // moment, so its release is counted before the finger lifts.
    ui.Move({640, 400});
    EXPECT_EQ(c.up, 1);
    ui.Up({640, 400});
    EXPECT_EQ(c.click, 0);
    // The lift must not send a second release to a button that has already had one.
    EXPECT_EQ(c.up, 1);
    // The list hears neither press nor release, since the button below it took the press; it gets
    // only the drag.
    EXPECT_EQ(list->events, (Events{"begin", "drag", "end"}));
}

TEST_F(EventsTest, TwoFingersPressTwoButtonsIndependently) {
    Button* a = UiDriver::MakeButton("A", canvas->transform(), {-300, 0});
    Button* b = UiDriver::MakeButton("B", canvas->transform(), {300, 0});
    Counts ca, cb;
    ca.Watch(a);
    cb.Watch(b);
    // The last argument is the finger's number. Each finger keeps its own pressed object, so
    // lifting finger 0 must leave the press of finger 1 untouched.
    ui.Down(ui.ScreenPointOf(a->gameObject()), 0);
    ui.Down(ui.ScreenPointOf(b->gameObject()), 1);
    ui.Up(ui.ScreenPointOf(a->gameObject()), 0);
    EXPECT_EQ(ca.click, 1);
    EXPECT_EQ(cb.click, 0);
    ui.Up(ui.ScreenPointOf(b->gameObject()), 1);
    EXPECT_EQ(cb.click, 1);
}

// A held pedal whose button is hidden or destroyed must let go: the button hears its pointer-up
// as it goes, and the finger's later lift neither repeats it nor clicks the shown-again button.
TEST_F(EventsTest, AButtonHiddenOrDestroyedUnderAFingerReleasesIt) {
    for (const bool destroy : {false, true}) {
        Button* b = UiDriver::MakeButton("Pedal", canvas->transform(), {0, 0});
        Counts c;
        c.Watch(b);
        // The point is stored now because the button may be gone by the time the finger lifts.
        const Vector2 at = ui.ScreenPointOf(b->gameObject());
        ui.Down(at, 0);
        ASSERT_EQ(c.down, 1);
        ASSERT_TRUE(b->isPressed());
        if (destroy) Destroy(b->gameObject());
        else b->gameObject()->SetActive(false);
        // Destruction is deferred, so a frame has to pass before the release can be expected in
        // both variants.
        h.Step();
        EXPECT_EQ(c.up, 1) << destroy;
        // After a destroy the pointer is dead, so the button is looked at again only in the hidden
        // variant.
        if (!destroy) {
            EXPECT_FALSE(b->isPressed());
            // Showing the button again puts it back under the finger that is still down, the case
            // in which a stale press could turn into a click.
            b->gameObject()->SetActive(true);
        }
        ui.Up(at, 0);
        EXPECT_EQ(c.up, 1) << destroy;
        EXPECT_EQ(c.click, 0) << destroy;
        // The hidden variant's button is removed here so that it doesn't share its place with the
        // one made in the next pass.
        if (!destroy) Destroy(b->gameObject());
        h.Step();
    }
}

TEST_F(EventsTest, ClicksCarryTheirBoundArgumentsAndStopWhenNotInteractable) {
    Button* b = UiDriver::MakeButton("B", canvas->transform(), {0, 0});
    std::vector<float> got;
    // The value is bound when the listener is added and handed over at each click. Both listeners
    // write to one list, which also shows that they run in the order they were added.
    b->AddClickListener(std::function<void(int)>([&](int v) { got.push_back(static_cast<float>(v)); }), 3);
    b->AddClickListener(std::function<void(float)>([&](float v) { got.push_back(v); }), 0.25f);
    ui.Tap(b->gameObject());
    EXPECT_EQ(got, (std::vector<float>{3, 0.25f}));
    // The group sits on the canvas, above the button, so this checks that the switch reaches down
    // through the hierarchy.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    ui.Tap(b->gameObject());
    EXPECT_EQ(got.size(), 2u);
    // The group is switched on again so that the next tap can fail only because the button itself
    // is disabled.
    group->interactable = true;
    b->SetEnabled(false);  // a disabled button hears nothing
    ui.Tap(b->gameObject());
    EXPECT_EQ(got.size(), 2u);
}

// Doesn't use the shared fixture, whose canvas would exist before the first load. Each scene
// builds its own canvas and button, and both buttons add to the same counter.
TEST(EventSystemSceneTest, NextScenesEventSystemTakesOverAfterALoad) {
    test::Harness h;
    UiDriver ui{h};
    int clicks = 0;
    auto build = [&] {
        Canvas* c = UiDriver::MakeCanvas();
        UiDriver::MakeButton("B", c->transform(), {0, 0})->onClick.AddListener([&] { ++clicks; });
    };
    h.LoadScene("first", build);
    h.Step();
    // A Ref tests false once its object is destroyed, which a plain pointer could not tell after
    // the load.
    Ref<EventSystem> firstSystem(EventSystem::current());
    ASSERT_TRUE(firstSystem);
    ui.TapAt({640, 360});
    h.LoadScene("second", build);
    h.Step();
    EXPECT_FALSE(firstSystem);
    ASSERT_NE(EventSystem::current(), nullptr);
    ui.TapAt({640, 360});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventsTest, ListenerThatDestroysItsButtonDoesNotBreakTheFrame) {
    Button* b = UiDriver::MakeButton("B", canvas->transform(), {0, 0});
    Button* other = UiDriver::MakeButton("O", canvas->transform(), {300, 0});
    int clicks = 0;
    // The listener fails in two ways at once: it destroys the button whose click is being
    // delivered, then throws. The error has to end up in the log, and the next tap must still
    // work.
    b->onClick.AddListener([&] {
        Destroy(b->gameObject());
        throw std::runtime_error("listener fault");
    });
    other->onClick.AddListener([&] { ++clicks; });
    ui.Tap(b->gameObject());
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "listener fault"));
    ui.Tap(other->gameObject());
    EXPECT_EQ(clicks, 1);
    // The destroyed button must no longer be found at its old place.
    EXPECT_EQ(ui.TopHitAt({640, 360}), nullptr);
}

// The main camera and, 2 units ahead of it, a world-space panel with one button right of centre.
struct DeskPanel {
    GameObject* camera = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* button = nullptr;

    static DeskPanel Build() {
        DeskPanel d;
        d.camera = GameObject::Create("cam");
        // The panel's canvas is given no camera of its own, so this tag is what makes the camera
        // available for presses.
        d.camera->SetTag(Camera::kMainCameraTag);
        d.camera->AddComponent<Camera>();
        auto* panelGo = GameObject::Create("panel");
        panelGo->AddComponent<RectTransform>()->SetSizeDelta({600, 300});
        d.canvas = panelGo->AddComponent<Canvas>();
        d.canvas->renderMode = RenderMode::WorldSpace;
        panelGo->transform()->SetPosition({0, 0, 2});
        // The scale turns canvas units into world units: 600 by 300 becomes 1.2 by 0.6, and the
        // button's offset of 100 becomes 0.2 to the right.
        panelGo->transform()->SetLocalScale({0.002f, 0.002f, 0.002f});
        d.button = UiDriver::MakeRect("b", panelGo->transform(), {100, 0}, {160, 100});
        d.button->gameObject()->AddComponent<Image>();
        d.button->gameObject()->AddComponent<Button>();
        return d;
    }
};

}  // namespace

// A touch panel placed in the world (a cab's desk) is pressed through the main camera.
TEST(WorldSpaceCanvasTest, APanelInTheWorldIsPressedThroughTheMainCamera) {
    test::Harness h;
    UiDriver ui{h};
    UiDriver::MakeCanvas();  // the scene's overlay, with its event system
    DeskPanel desk = DeskPanel::Build();
    GameObject* camGo = desk.camera;
    RectTransform* rect = desk.button;
    Counts counts;
    counts.Watch(rect->gameObject()->GetComponent<Button>());
    h.Step();

    // Kept for the second tap, which must go to the same screen point after the camera has turned
    // away and the button can no longer be projected there.
    Vector2 at = ui.ScreenPointOf(rect->gameObject());
    EXPECT_GT(at.x, 640) << "the button sits right of the view's centre";
    ASSERT_TRUE(ui.Tap(rect->gameObject()));
    EXPECT_EQ(counts.click, 1);

    // With the camera turned away the panel is behind it and takes no press.
    camGo->transform()->SetEulerAngles({0, 180, 0});
    h.Step();
    ui.TapAt(at);
    EXPECT_EQ(counts.click, 1);
}

// A full-screen overlay standing behind the world (a look zone) lets the world's panels take
// their presses and keeps the rest of the screen; an ordinary overlay covers the panel. A panel
// with a reach takes presses only from a camera that close.
TEST(WorldSpaceCanvasTest, AnOverlayBehindTheWorldYieldsOnlyWhereAWorldPanelLies) {
    test::Harness h;
    UiDriver ui{h};
    Canvas* overlay = UiDriver::MakeCanvas("Look");
    // The image covers the whole 1280 by 720 screen, so wherever no other widget wins, the hit is
    // this zone and not nothing.
    Image* zone = UiDriver::MakeImage("zone", overlay->transform(), {0, 0}, {1280, 720});
    DeskPanel desk = DeskPanel::Build();
    RectTransform* rect = desk.button;
    Counts counts;
    counts.Watch(rect->gameObject()->GetComponent<Button>());
    h.Step();
    const Vector2 onPanel = ui.ScreenPointOf(rect->gameObject());

    // The flag is still off, so the zone covers the button and the tap can't reach it.
    EXPECT_FALSE(ui.Tap(rect->gameObject())) << "an ordinary overlay is in front of the world";
    EXPECT_EQ(counts.click, 0);

    overlay->raycastBehindWorld = true;
    ASSERT_TRUE(ui.Tap(rect->gameObject()));
    EXPECT_EQ(counts.click, 1);
    EXPECT_EQ(ui.TopHitAt({100, 100}), zone->gameObject());
    // Behind the world means behind every ordinary overlay too, whatever their sorting orders.
    Canvas* below = UiDriver::MakeCanvas("Below", false);
    // An order of -5 is below the look zone's, so a plain sort would leave this canvas hidden
    // behind it.
    below->sortingOrder = -5;
    Image* under = UiDriver::MakeImage("under", below->transform(), {-500, -300}, {100, 100});
    h.Step();
    EXPECT_EQ(ui.TopHitAt(ui.ScreenPointOf(under->gameObject())), under->gameObject());
    EXPECT_EQ(ui.TopHitAt(onPanel), rect->gameObject());

    // A panel within arm's length is pressed only from that close; the camera is 2 units off.
    Canvas* panel = desk.canvas;
    panel->eventReach = 1.5f;
    // A reach of 1.5 is less than the distance of 2, so the panel drops out and the point falls
    // through to the zone behind it. A reach of 2.5 brings it back.
    EXPECT_EQ(ui.TopHitAt(onPanel), zone->gameObject());
    panel->eventReach = 2.5f;
    EXPECT_EQ(ui.TopHitAt(onPanel), rect->gameObject());
}
