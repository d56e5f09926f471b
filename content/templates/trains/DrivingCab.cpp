#include "content/templates/trains/DrivingCab.h"

#include <string>

#include "content/templates/Looks.h"
#include "content/templates/MeshKit.h"
#include "content/templates/trains/CarBodies.h"
#include "content/templates/trains/RailVehicle.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/train/cab/CabLayout.h"
#include "game/train/cab/RadioBehaviour.h"
#include "game/train/cab/RouteDisplayReceiver.h"
#include "game/train/cab/SpeedTextDisplay.h"
#include "game/train/cab/TabletOs.h"
#include "game/train/lights/FrontLightsManager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr int kRadioChannels = 3;

engine::AudioSource* Source(GameObject* go, bool loop) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->loop = loop;
    // Stays silent until the behaviour that owns the source plays it; otherwise it would sound as
    // soon as the car appears.
    s->playOnAwake = false;
    return s;
}

// One lamp: a small lens that draws and a light that shines ahead.
void Lamp(Transform* set, const std::string& name, Vector3 at, const std::string& material) {
    auto* lamp = BoxPart(name, set, at, {0.3f, 0.3f, 0.08f}, material);
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Spot;
    light->range = 120;
    // The beam's colour follows from the lens material's name, so any material other than the red
    // one gives white light, including a misspelt one.
    light->color = material == "train_lamp_red" ? engine::Color(1, 0.1f, 0.1f, 1) : engine::Color::white();
}

// Where the lamps stand on the car's front: their distance back from the front face, the side
// lamps' height and half spacing, and the headlight's height.
struct LampPlaces {
    float back, halfWidth, y, headlightY;
};

LampPlaces LampPlacesOf(const CarModel& m) {
    switch (LookOf(m)) {
        case CarLook::SteamLoco:  // on top of the smokebox
            return {0, m.width * 0.5f - 0.4f, 1.6f, 3.75f};
        case CarLook::HighSpeedUnit:  // on the flanks of the nose, near its tip
            return {0.35f, 0.55f, 1.45f, 1.65f};
        default:  // over the roof line of the cab
            return {0, m.width * 0.5f - 0.4f, 1.6f, 4.2f};
    }
}

GameObject* LampSet(Transform* front, const std::string& name, const LampPlaces& at, bool headlight, bool redRight) {
    auto* set = GameObject::Create(name, front);
    Lamp(set->transform(), "LampLeft", {-at.halfWidth, at.y, 0}, "train_lamp_white");
    Lamp(set->transform(), "LampRight", {at.halfWidth, at.y, 0}, redRight ? "train_lamp_red" : "train_lamp_white");
    if (headlight) Lamp(set->transform(), "Headlight", {0, at.headlightY, 0}, "train_lamp_white");
    set->SetActive(false);
    return set;
}

void Lamps(GameObject* car, const CarModel& m) {
    const LampPlaces at = LampPlacesOf(m);
    auto* front = GameObject::Create("FrontLights", car->transform());
    front->transform()->SetLocalPosition({0, 0, -m.length * 0.5f - 0.05f + at.back});
    auto* lights = car->AddComponent<FrontLightsManager>();
    lights->white2HeadlightOff = LampSet(front->transform(), "White2HeadlightOff", at, false, false);
    lights->white2HeadlightOn = LampSet(front->transform(), "White2HeadlightOn", at, true, false);
    lights->redWhiteHeadlightOn = LampSet(front->transform(), "RedWhiteHeadlightOn", at, true, true);
}

// Under the windscreen, where it reads from the platform; behind the top of a nose's raked
// windscreen, where the nose leaves no room under it.
void RouteBoard(Transform* car, const CarModel& m) {
    const bool nose = LookOf(m) == CarLook::HighSpeedUnit;
    // Behind the glass it is a slimmer strip, so as to take less of the driver's view.
    const Vector3 at = nose ? Vector3(0, kWindscreenHigh - 0.13f, CabFrontZ(m) - 0.03f)
                            : Vector3(0, kWindscreenLow - 0.25f, -m.length * 0.5f - 0.03f);
    const Vector3 size = nose ? Vector3(1.2f, 0.22f, 0.04f) : Vector3(1.6f, 0.32f, 0.04f);
    auto* board = BoxPart("RouteBoard", car, at, size, "train_board");
    auto* text = board->AddComponent<engine::TextMesh>();
    text->characterSize = 0.05f;
    auto* receiver = board->AddComponent<RouteDisplayReceiver>();
    receiver->tag = m.multipleUnit ? SettingsKeys::ElRouteDisplay : SettingsKeys::TrainRouteDisplay;
}

// World-space canvas units per metre of the cab: the theme's captions read from the driver's seat.
constexpr float kCanvasScale = 0.002f;

// Turned like the panel: facing the driver's eye, not straight down the car.
engine::Quaternion FacingDriver(const CabLayout::Placement& at) { return engine::Quaternion::Euler(0, at.panelYaw - 180, 0); }

// The cab's small touch panel for the radio and the tablet, a world-space canvas in the column
// at the driver's right. Only a view from the cab (the driver's seat, a walker beside the desk)
// reaches it.
Transform* CabPanel(Transform* cab, const CabLayout::Placement& at) {
    auto* go = GameObject::Create("CabPanel", cab);
    go->AddComponent<engine::RectTransform>()->SetSizeDelta(
        {at.panelSize.x / kCanvasScale, at.panelSize.y / kCanvasScale});
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->eventReach = 4;
    go->transform()->SetLocalPosition(at.panelCentre);
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(0, at.panelYaw, 0));
    go->transform()->SetLocalScale({kCanvasScale, kCanvasScale, kCanvasScale});
    return go->transform();
}

// The dark board the column's canvas and display are fixed to, on a post down to the desk: one
// mesh in the board's axes, whose local +z points at the driver. The layout is the same for every
// car, so one mesh serves them all.
struct ColumnSpan {
    float bottom, top;
};

ColumnSpan SpanOf(const CabLayout::Placement& at) {
    return {at.panelCentre.y - at.panelSize.y * 0.5f - 0.03f, at.speedTextCentre.y + at.speedTextSize.y * 0.5f + 0.03f};
}

std::shared_ptr<const engine::Mesh> ColumnMountMesh(const CabLayout::Placement& at) {
    const ColumnSpan span = SpanOf(at);
    const float middle = (span.top + span.bottom) * 0.5f;
    const float deskTop = at.deskCentre.y + at.deskSize.y * 0.5f;
    MeshKit kit;
    kit.Box({0, 0, -0.02f}, {at.panelSize.x + 0.04f, span.top - span.bottom, 0.02f});
    kit.Box({0, (deskTop + span.bottom) * 0.5f - middle, -0.02f}, {0.06f, span.bottom - deskTop, 0.04f});
    return kit.Build();
}

void ColumnMount(Transform* cab, const CabLayout::Placement& at) {
    static const std::shared_ptr<const engine::Mesh> mesh = ColumnMountMesh(at);
    const ColumnSpan span = SpanOf(at);
    auto* go = GameObject::Create("PanelMount", cab);
    go->transform()->SetLocalPosition({at.panelCentre.x, (span.top + span.bottom) * 0.5f, at.panelCentre.z});
    go->transform()->SetLocalRotation(FacingDriver(at));
    AddLook(go, mesh, "train_cab_device")->castShadows = false;
}

void Radio(Transform* cab, Transform* panel, const CabLayout::Placement& at) {
    auto* radioObject = BoxPart("Radio", cab, at.radioCentre, {0.25f, 0.12f, 0.15f}, "train_cab_device");
    auto* radio = radioObject->AddComponent<RadioBehaviour>();
    radio->audioSource = Source(radioObject, true);
    auto& clips = engine::Runtime::Current().assets().clips;
    for (int i = 1; i <= kRadioChannels; ++i)
        if (auto* clip = clips.Find("radio_wave" + std::to_string(i))) radio->waves.push_back(clip);
    auto* button = ui::Button("RadioButton", panel, {0, 62}, {114, 56}, "1");
    radio->text = ui::CaptionOf(button);
    button->onClick.AddListener([radio] { radio->ChangeWave(); }, radio);
}

void Tablet(Transform* cab, Transform* panel, const CabLayout::Placement& at) {
    auto* screen = BoxPart("Tablet", cab, at.tabletCentre, {0.26f, 0.18f, 0.02f}, "train_cab_screen");
    screen->transform()->SetLocalRotation(FacingDriver(at));
    auto* video = screen->AddComponent<engine::VideoPlayer>();
    video->playOnAwake = false;
    auto* tablet = screen->AddComponent<TabletOs>();
    tablet->display = video;
    tablet->outAudio = Source(screen, false);
    tablet->videoChannels = {"tablet_channel1", "tablet_channel2", "tablet_channel3"};
    tablet->documents = {"tablet_timetable", "tablet_rules"};
    tablet->currientOptionText = ui::Label("TabletOption", panel, {0, 4}, {120, 40}, "");
    tablet->bSwitch = ui::Button("TabletSwitch", panel, {-41, -58}, {38, 56}, ">");
    tablet->bMode = ui::Button("TabletMode", panel, {21, -58}, {74, 56}, "Mode");
}

// The speed on a dark display over the panel.
void SpeedText(Transform* cab, const CabLayout::Placement& at) {
    auto* display = BoxPart("SpeedDisplay", cab, at.speedTextCentre, {at.speedTextSize.x, at.speedTextSize.y, 0.04f},
                            "train_cab_screen");
    display->transform()->SetLocalRotation(FacingDriver(at));
    auto* go = GameObject::Create("SpeedText", display->transform());
    go->transform()->SetLocalPosition({0, 0, 0.03f});
    // Text reads from behind its local +z; the driver looks toward the car's -z.
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    auto* text = go->AddComponent<engine::TextMesh>();
    text->characterSize = 0.045f;
    text->color = engine::Color(0.4f, 1.0f, 0.5f, 1);
    go->AddComponent<SpeedTextDisplay>();
}

}  // namespace

void FitDrivingCab(GameObject* car, const CarModel& m) {
    Lamps(car, m);
    RouteBoard(car->transform(), m);
    // The cab's origin is the middle of the car's front face at rail level, where the layout
    // measures from; the cab camera takes its eye from the same layout.
    // (A steam locomotive's cab stands behind its boiler: its front face is the cab's front.)
    auto* cab = GameObject::Create("Cab", car->transform());
    cab->transform()->SetLocalPosition({0, 0, CabFrontZ(m)});
    const CabLayout::Placement at = CabLayout::ForCar(m.width);
    auto* eye = GameObject::Create(CabLayout::kEyeMarker, cab->transform());
    eye->transform()->SetLocalPosition({0, (CabLayout::kLowestEye + CabLayout::kHighestEye) * 0.5f, at.eyeBehindFront});
    BoxPart("Desk", cab->transform(), at.deskCentre, at.deskSize, "train_cab_desk");
    BoxPart("Seat", cab->transform(), at.seatCentre, {0.6f, 0.8f, 0.6f}, "train_cab_seat");
    ColumnMount(cab->transform(), at);
    Transform* panel = CabPanel(cab->transform(), at);
    Radio(cab->transform(), panel, at);
    Tablet(cab->transform(), panel, at);
    SpeedText(cab->transform(), at);
}

}  // namespace content
