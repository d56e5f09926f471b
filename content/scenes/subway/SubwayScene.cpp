/*
 * Assembles the subway scene in one Build function that the scene manager holds under the scene's
 * name. The steps follow their dependencies: the first chunk supplies the railway path, the train
 * is built on that path, and the camera ring needs both the train's cameras and the walker's head.
 * The controls come after these because their listeners capture pointers to the train's
 * controller, the walker and the ring. The mission is last, as it takes the chunk, the finished
 * canvas and the walker.
 */
#include "content/scenes/subway/SubwayScene.h"

#include <string>

#include "content/scenes/menu/MenuScene.h"
#include "content/scenes/parts/CameraRig.h"
#include "content/scenes/parts/SceneTransition.h"
#include "content/scenes/subway/PlatformMission.h"
#include "content/templates/Placeholders.h"
#include "content/templates/subway/SubwayLocations.h"
#include "content/templates/subway/SubwayTrain.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Catalogue.h"
#include "game/subway/RailroadEngine/RailwayPath.h"
#include "game/subway/SubwayCameraSwitcher.h"
#include "game/subway/SubwayCentralDoorController.h"
#include "game/subway/SubwayGraphicsReceiver.h"
#include "game/subway/SubwayLightModeSwitcher.h"
#include "game/subway/SubwayLightModeTracker.h"
#include "game/subway/SubwayLocationLoader.h"
#include "game/subway/SubwayPhysicalFpc.h"
#include "game/subway/SubwayTrainController.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace SubwayMode;

// Gives null when the catalogue has no record of that name. The pointer is borrowed: the
// catalogue's entry keeps ownership, so it has to outlive whoever stores the result.
const SO::SceneLightData* Record(const char* name) {
    const auto& records = SO::Catalogue::Current().lightRecords;
    auto it = records.find(name);
    return it == records.end() ? nullptr : it->second.get();
}

// Makes one directional light and a single object holding both the switcher, with its three
// records, and the tracker.
void BuildLighting() {
    auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    auto* go = GameObject::Create("LightModes");
    auto* switcher = go->AddComponent<SubwayLightModeSwitcher>();
    switcher->internalLightMode = Record("subway_tunnel");
    switcher->externalLightMode = Record("subway_outside");
    switcher->stationLightMode = Record("subway_station");
    go->AddComponent<SubwayLightModeTracker>();
}

// The walker stands on the first chunk's platform facing the head carriage's right door.
SubwayPhysicalFpc* BuildWalker() {
    auto* go = GameObject::Create(subway_ui::Walker);
    // The capsule below is 1.8 high, so its half of 0.9 leaves the walker 0.05 above the floor at
    // the start.
    go->transform()->SetPosition({3.5f, subway::kFloorY + 0.95f, 0});
    go->transform()->SetRotation(engine::Quaternion::Euler(0, 270, 0));
    go->AddComponent<engine::Rigidbody>()->SetMass(70);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    auto* head = GameObject::Create(subway_ui::WalkerCamera, go->transform());
    head->transform()->SetLocalPosition({0, 0.7f, 0});
    head->AddComponent<engine::Camera>()->farClipPlane = 1500;
    // Sound is heard from the walker's head. The mission's second walker adds a camera but no
    // listener of its own.
    head->AddComponent<engine::AudioListener>();
    auto* fpc = go->AddComponent<SubwayPhysicalFpc>();
    // Build also reads this pivot to get the ring's first camera, so it must be set before the
    // walker is returned.
    fpc->cameraPivot = head->transform();
    return fpc;
}

// Only makes the button. The caller attaches press and release separately, because a pedal is held
// rather than clicked.
engine::Button* Pedal(engine::Transform* canvas, const char* name, engine::Vector2 at, const char* caption) {
    return ui::Button(name, canvas, at, {150, 150}, caption);
}

// Returns the canvas transform so that the mission can put its own panels on the same canvas.
engine::Transform* BuildControls(const subway::SubwayTrainParts& train, SubwayPhysicalFpc* walker,
                                 SubwayCameraSwitcher* ring) {
    engine::Canvas* canvas = ui::Canvas("SubwayCanvas");
    engine::Transform* c = canvas->transform();
    // The look zone first, so every control drawn after it stays in front of it.
    auto* zone = ui::Picture(subway_ui::LookZone, c, {320, 0}, {640, 720});
    // Zero alpha hides the picture while its rectangle still serves as the walker's touch zone.
    // Centred at x 320 and 640 wide, it spans x 0 to 640, the right half of a 1280 wide layout.
    zone->color = engine::Color(1, 1, 1, 0);
    walker->touchZone = zone->rectTransform();
    walker->joystick = BuildWalkerJoystick(c);

    // train refers to a local of Build that is gone once the scene is built, so the listeners copy
    // this pointer instead of capturing train.
    SubwayTrainController* t = train.controller;
    auto* engineButton = Pedal(c, subway_ui::Engine, {540, -240}, "+");
    // Press and release are a pair: without the second listener the controller would never hear
    // that the pedal was let go.
    engineButton->onPointerDown.AddListener([t] { t->OnEnginePointerDown(); }, t);
    engineButton->onPointerUp.AddListener([t] { t->OnEnginePointerUp(); }, t);
    auto* brakes = Pedal(c, subway_ui::Brakes, {370, -240}, "-");
    brakes->onPointerDown.AddListener([t] { t->OnBrakesPointerDown(); }, t);
    brakes->onPointerUp.AddListener([t] { t->OnBrakesPointerUp(); }, t);
    ui::Button(subway_ui::Jump, c, {540, -70}, {130, 90}, "Jump")
        ->onClick.AddListener([walker] { walker->StartJump(); }, walker);
    ui::Button(subway_ui::Camera, c, {580, 300}, {110, 90}, "Camera")
        ->onClick.AddListener([ring] { ring->SwitchCamera(); }, ring);
    ui::Button(subway_ui::Lights, c, {450, 300}, {110, 90}, "Lights")
        ->onClick.AddListener([t] { t->SwitchExternalLights(); }, t);
    // The door controller is looked up on the train's root, so BuildSubwayTrain has to have put it
    // there before the controls are built.
    auto* doors = train.root->GetComponent<SubwayCentralDoorController>();
    ui::Button(subway_ui::LeftDoors, c, {-570, 300}, {130, 90}, "Left doors")
        ->onClick.AddListener([doors] { doors->SwitchLeftDoors(); }, doors);
    ui::Button(subway_ui::RightDoors, c, {-420, 300}, {130, 90}, "Right doors")
        ->onClick.AddListener([doors] { doors->SwitchRightDoors(); }, doors);
    BuildSceneButton(subway_ui::ToMenu, c, {-270, 300}, {130, 90}, "Menu", c, kMenuScene);
    // The captions stay under the icons: the two door buttons share theirs.
    const std::pair<const char*, const char*> icons[] = {
        {subway_ui::Jump, "jump"},        {subway_ui::Camera, "camera_switch"}, {subway_ui::Lights, "lights"},
        {subway_ui::LeftDoors, "doors"}, {subway_ui::RightDoors, "doors"},     {subway_ui::ToMenu, "menu"}};
    // Buttons are found by name under the canvas, and a name that finds nothing is skipped
    // silently. A renamed button therefore keeps its icon only if this table uses the same
    // constant.
    for (auto [name, sprite] : icons)
        if (engine::Transform* b = c->Find(name))
            ui::AddImage(b->gameObject()->GetComponent<engine::Button>(), sprite, ui::ImagePlace::Above, 1, 4);
    return c;
}

void Build() {
    GameObject::Create("SceneSettings")->AddComponent<SubwayGraphicsReceiver>();
    BuildLighting();

    GameObject* firstChunk = subway::BuildFirstChunk();
    auto* loader = GameObject::Create("LocationLoader")->AddComponent<SubwayLocationLoader>();
    // The first chunk is built directly and given to the loader as the current one; the list below
    // holds only templates for the underground locations.
    loader->currentLoadedChunk = firstChunk;
    // The location templates must already be registered when the scene is built. They are added by
    // index from 0, so the loader's list keeps the numbering of LocationTemplateName.
    const auto& templates = engine::Runtime::Current().assets().templates;
    for (int i = 0; i < subway::kUndergroundLocations; ++i)
        loader->locations.push_back(templates.Find(subway::LocationTemplateName(i)));

    // Each step of this chain is used unchecked, so the first chunk must have a child named
    // RailwayPath that carries the component.
    auto* path = firstChunk->transform()->Find("RailwayPath")->gameObject()->GetComponent<RailroadEngine::Scripts::RailwayPath>();
    subway::SubwayTrainParts train = subway::BuildSubwayTrain(path);
    SubwayPhysicalFpc* walker = BuildWalker();

    auto* ring = train.root->AddComponent<SubwayCameraSwitcher>();
    // The order matters: the walker's head is at index 0, which physicalFpcIndex repeats, followed
    // by the cab at 1 and the outside view at 2. Putting a camera in front of the walker's means
    // changing that index too.
    ring->cameras = {walker->cameraPivot->gameObject(), train.cabCamera, train.outsideCamera};
    ring->physicalFpcIndex = 0;
    ring->subwayPhysicalFpc = walker;
    ring->buttonSwitchSound = AddSound(train.root, kSwitchClickClip, false);

    engine::Transform* canvas = BuildControls(train, walker, ring);
    // The chunk is the parent for the mission's world pieces, so their lifetime follows the chunk
    // and not the scene's.
    BuildPlatformMission(firstChunk->transform(), canvas, walker->gameObject());
}

}  // namespace

// Build is handed over here, not called, so registering creates no scene objects.
void RegisterSubwayScene(engine::Runtime& rt) { rt.sceneManager().RegisterScene(kSubwayScene, Build); }

}  // namespace content
