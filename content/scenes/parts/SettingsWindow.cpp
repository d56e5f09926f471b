/*
 * Builds the settings window and the per-scene settings object, and connects both to the shared
 * scenery materials. A table pairs each cycle button with the caption field and the method of the
 * settings component it drives, and a loop turns the table into wired buttons. The scene's
 * receiver is made by SetUpSceneSettings and handed to BuildSettingsWindow, so the scene's
 * settings object comes first. Each of the two objects carries its own season switcher, and
 * SetUpSeasonTextures fills both in the same way.
 */
#include "content/scenes/parts/SettingsWindow.h"

#include <memory>
#include <string>

#include "content/templates/Looks.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Catalogue.h"
#include "game/data/Localization/LangSetUp.h"
#include "game/interface/settings/AutoTimerDisabler.h"
#include "game/interface/settings/FpsMonitor.h"
#include "game/interface/settings/GraphicsSettings.h"
#include "game/interface/settings/GraphicsSettingsReceiver.h"
#include "game/interface/settings/RouteDisplaySetter.h"
#include "game/interface/settings/SettingsInitLoader.h"
#include "game/world/scenery/GlobalLightsController.h"
#include "game/world/scenery/TextureMaterialManager.h"

using engine::GameObject;
using engine::Ref;
using engine::TextLabel;
using engine::Transform;
using engine::Vector2;

namespace content {

namespace {

using ui::Panel;

// Starts empty, for text that a component writes at run time, such as the frame rate.
TextLabel* Label(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    return ui::Label(name, parent, position, size, "", 20);
}

// A fixed text, shown in the player's language.
TextLabel* StaticLabel(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                       const std::string& text) {
    return ui::Label(name, parent, position, size, text, 20);
}

// Cycle captions are written by the window; fixed ones are localised where they stand.
engine::Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                           TextLabel** caption = nullptr, const std::string& text = "") {
    engine::Button* button = ui::Button(name, parent, position, size, text);
    if (caption) *caption = ui::CaptionOf(button);
    return button;
}

engine::InputField* MakeField(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    return ui::Field(name, parent, position, size);
}

// One row of the button table. The two pointers to members let a single loop fill a different
// caption field and call a different method for each button, with no code per button.
struct CycleButton {
    const char* name;
    // Which field of the settings component receives the button's caption label.
    Ref<TextLabel> GraphicsSettings::*caption;
    // Which method a press calls, on the window's own settings component.
    void (GraphicsSettings::*press)();
};

// The order here is the order on screen: the first seven entries fill the left column from the top
// and the rest fill the middle one. Inserting an entry shifts all those after it, and may push the
// seventh into the next column.
const CycleButton kButtons[] = {
    {settings_window::ClippingButton, &GraphicsSettings::clippingButtonText, &GraphicsSettings::SwitchClippingCameras},
    {settings_window::ShadowsButton, &GraphicsSettings::shadowsButtonText, &GraphicsSettings::SwitchShadowsEnabled},
    {settings_window::FpsLimitButton, &GraphicsSettings::fpsLimitButtonText, &GraphicsSettings::SwitchFpsLimit},
    {settings_window::MsaaButton, &GraphicsSettings::msaaButtonText, &GraphicsSettings::SwitchMsaaEnabled},
    {settings_window::TimeButton, &GraphicsSettings::changeTimeButtonText, &GraphicsSettings::SwitchDayOfTime},
    {settings_window::AutoSwitchButton, &GraphicsSettings::autoSwitchTimeButtonText,
     &GraphicsSettings::SwitchAutoTimeControllingEnabled},
    {settings_window::SeasonButton, &GraphicsSettings::changeSeasonButtonText, &GraphicsSettings::SwitchSeason},
    {settings_window::RouteButton, &GraphicsSettings::routesButtonText, &GraphicsSettings::SwitchRoute},
    {settings_window::TrafficButton, &GraphicsSettings::trafficEnabledButtonText,
     &GraphicsSettings::SwitchTrafficEnabled},
    {settings_window::TrafficLightsButton, &GraphicsSettings::trafficLightsEnabledButtonText,
     &GraphicsSettings::SwitchTrafficLightsEnabled},
    {settings_window::PlatformsButton, &GraphicsSettings::platformsTypeButtonText,
     &GraphicsSettings::SwitchPlatformsType},
    {settings_window::CamSensitivityButton, &GraphicsSettings::camSensitivityButtonText,
     &GraphicsSettings::SwitchCamSensitivity},
    {settings_window::AudioButton, &GraphicsSettings::audioButtonText, &GraphicsSettings::SwitchAudioEnabled},
};

// The chunks draw with these same shared materials, so the switcher re-dresses them all.
engine::Material* SceneryMaterial(const std::string& name) { return SharedMaterial(name); }

// Goes by name, so every caller that asks for the same season texture must spell it exactly alike.
// The result is the address of what the registry returns, not a texture owned here.
engine::Texture* SceneryTexture(const std::string& name) { return &engine::Texture::Register(name); }

// Each language is named in its own words, so a player who cannot read the current one finds it.
void BuildLanguageButtons(GameObject* root, Transform* panel) {
    // Same order as settings_window::LangButtons and the index given to SelectLang; reordering one
    // list alone would make a button select a language other than the one it names.
    const char* names[] = {"English", "Русский", "Українська"};
    auto* chooser = root->AddComponent<Localization::LangSetUp>();
    // The language block sits under the middle column of cycle buttons: the sixth button there
    // ends at -205 and this title begins at -210. A seventh button in that column would cover it.
    StaticLabel("LangTitle", panel, {0, -225}, {360, 30}, "Language");
    TextLabel* notice =
        StaticLabel(settings_window::LangNotice, panel, {0, -335}, {400, 30}, "The language changes at the next start");
    notice->fontSize = 16;
    notice->gameObject()->SetActive(false);
    // The notice is held through a Ref and tested before use, so the handler does nothing once the
    // label is gone.
    chooser->onFinish.AddListener([n = Ref<GameObject>(notice->gameObject())] { if (n) n->SetActive(true); }, root);
    for (int i = 0; i < 3; ++i) {
        TextLabel* caption = nullptr;
        // The centres are -122, 0 and 122; with a width of 116 that leaves 6 between neighbours.
        auto* button = MakeButton(settings_window::LangButtons[i], panel, {-122.0f + 122.0f * static_cast<float>(i), -280},
                                  {116, 70}, &caption);
        // Written afterwards instead of being passed to MakeButton, because fixed captions passed
        // there are localised and these names must stay in their own language.
        caption->SetText(names[i]);
        caption->fontSize = 17;
        // i is captured by value, so each button keeps its own index after the loop has moved on.
        button->onClick.AddListener([chooser, i] { chooser->SelectLang(i); }, chooser);
    }
}

}  // namespace

// The window's components sit on the root itself, so they are hidden and shown together with it.
GameObject* BuildSettingsWindow(Transform* canvas, GraphicsSettingsReceiver* receiver, SO::RoutesDB* routes) {
    auto& rt = engine::Runtime::Current();
    engine::Runtime::ConstructionScope construction(rt);
    GameObject* root = ui::Window(settings_window::Root, canvas, {0, 0}, {1240, 700});
    Transform* panel = root->transform();

    auto* settings = root->AddComponent<GraphicsSettings>();
    settings->thisReceiver = Ref<GraphicsSettingsReceiver>(receiver);
    // The component is given an address, so a catalogue passed in must outlive the window.
    settings->routesDB = routes ? routes : &SO::Catalogue::Current().routes;
    SetUpSeasonTextures(root->AddComponent<TextureMaterialManager>());

    // Two columns of cycle buttons; the third column holds the board texts.
    const Vector2 buttonSize{360, 70};
    int i = 0;
    for (const auto& b : kButtons) {
        // Entry 9, the traffic lights button, gets column 1 and row 9 - 7 = 2, so its position is
        // x = -400 + 400 = 0 and y = 280 - 180 = 100.
        int column = i < 7 ? 0 : 1, row = i < 7 ? i : i - 7;
        Vector2 position{-400.0f + column * 400.0f, 280.0f - row * 90.0f};
        TextLabel* caption = nullptr;
        auto* button = MakeButton(b.name, panel, position, buttonSize, &caption);
        // Stores the label in whichever caption field the table row names, so the settings
        // component can rewrite the text after a press.
        settings->*(b.caption) = Ref<TextLabel>(caption);
        // Copied out of the row so that the listener holds the method pointer itself.
        auto press = b.press;
        button->onClick.AddListener([settings, press] { (settings->*press)(); }, settings);
        ++i;
    }

    BuildLanguageButtons(root, panel);

    auto* boards = root->AddComponent<RouteDisplaySetter>();
    StaticLabel("ElRouteTitle", panel, {420, 280}, {360, 40}, "Electric train boards");
    // The board component gets the fields, the save buttons and the indicator as references; no
    // press is wired for them in this function.
    boards->elRouteDisplay =
        Ref<engine::InputField>(MakeField(settings_window::ElRouteField, panel, {420, 220}, {360, 60}));
    boards->saveEl =
        Ref<engine::Button>(MakeButton(settings_window::SaveElButton, panel, {420, 140}, {200, 60}, nullptr, "Save"));
    StaticLabel("TrainRouteTitle", panel, {420, 60}, {360, 40}, "Train boards");
    boards->trainRouteDisplay =
        Ref<engine::InputField>(MakeField(settings_window::TrainRouteField, panel, {420, 0}, {360, 60}));
    boards->saveTrain = Ref<engine::Button>(
        MakeButton(settings_window::SaveTrainButton, panel, {420, -80}, {200, 60}, nullptr, "Save"));
    TextLabel* saved = StaticLabel(settings_window::SavedIndicator, panel, {420, -160}, {360, 40}, "Saved");
    // The disabler sits on the label it governs, and the label starts hidden, so the confirmation
    // is not visible when the window first opens.
    saved->gameObject()->AddComponent<UISettingsWindow::AutoTimerDisabler>();
    saved->gameObject()->SetActive(false);
    boards->savedIndicator = Ref<GameObject>(saved->gameObject());

    auto* close = MakeButton(settings_window::CloseButton, panel, {420, -230}, {200, 60}, nullptr, "Close");
    // Closing only deactivates the window. The object, its components and its wiring remain, so it
    // can be shown again without being rebuilt.
    close->onClick.AddListener([root] { root->SetActive(false); }, root);

    TextLabel* fps = Label(settings_window::FpsLabel, panel, {420, -300}, {360, 40});
    // The monitor lives on the same label that it writes to.
    fps->gameObject()->AddComponent<UISettingsWindow::FpsMonitor>()->outputText = Ref<TextLabel>(fps);

    return root;
}

// A scene that places its own lamp controller must do so before this call, because the check below
// looks only at what exists by then.
GraphicsSettingsReceiver* SetUpSceneSettings(Transform* parent, bool isSettingsWindow, float transitionDurationSeconds,
                                             SO::SceneLightDB* lights, bool addSun) {
    auto& rt = engine::Runtime::Current();
    engine::Runtime::ConstructionScope construction(rt);
    auto* go = GameObject::Create(settings_window::SceneSettings, parent);
    if (addSun) {
        // The sun is created ahead of the receiver and registered with the render settings, so it
        // is already in the scene when the receiver is added.
        auto* sun = GameObject::Create(settings_window::Sun, go->transform())->AddComponent<engine::Light>();
        sun->type = engine::LightType::Directional;
        engine::RenderSettings::SetSun(sun);
    }
    go->AddComponent<UISettingsWindow::SettingsInitLoader>();
    auto* receiver = go->AddComponent<GraphicsSettingsReceiver>();
    // Without presets from the caller the run's catalogue supplies them. As only the address is
    // passed on, presets given by the caller must outlive the receiver.
    receiver->sceneLightDB = lights ? lights : &SO::Catalogue::Current().lighting;
    receiver->isSettingsWindow = isSettingsWindow;
    receiver->transitionDurationSeconds = transitionDurationSeconds;
    // Added only when the search finds none, so calling this again in the same scene does not add
    // a second controller.
    if (!engine::FindObjectOfType<GlobalLightsController>(true)) go->AddComponent<GlobalLightsController>();
    // The stored season dresses the scenery at scene start, whether or not the window is ever shown.
    auto* seasons = go->AddComponent<TextureMaterialManager>();
    // This flag is what sets the scene's switcher apart from the window's, which is filled with
    // the same materials but does not have it set here.
    seasons->loadSeasonInitiallyByMyself = true;
    SetUpSeasonTextures(seasons);
    return receiver;
}

// Fills only the references; no texture is put on a material here. A null switcher is ignored.
void SetUpSeasonTextures(TextureMaterialManager* s) {
    if (!s) return;
    // Joins material and season into the texture name: "scenery_terrain" with "autumn" gives
    // "scenery_terrain_autumn".
    auto tex = [](const std::string& m, const char* season) { return SceneryTexture(m + "_" + season); };
    s->mainTerrainMaterial = SceneryMaterial("scenery_terrain");
    // The summer texture goes into the default field. Terrain and plants also have an autumn one;
    // gravel, sand, rails and roads get just summer and winter.
    s->defaultTerrainTexture = tex("scenery_terrain", "summer");
    s->autumnTerrainTexture = tex("scenery_terrain", "autumn");
    s->winterTerrainTexture = tex("scenery_terrain", "winter");
    s->mainGravelMaterial = SceneryMaterial("scenery_gravel");
    s->defaultGravelTexture = tex("scenery_gravel", "summer");
    s->winterGravelTexture = tex("scenery_gravel", "winter");
    s->mainSandMaterial = SceneryMaterial("scenery_sand");
    s->defaultSandTexture = tex("scenery_sand", "summer");
    s->winterSandTexture = tex("scenery_sand", "winter");
    // The plant lists are appended to below, so they are emptied first; otherwise a second call on
    // the same switcher would double every entry.
    s->plantsTargetMaterials.clear();
    s->plantsTargetTexturesSummer.clear();
    s->plantsTargetTexturesAutumn.clear();
    s->plantsTargetTexturesWinter.clear();
    // The four lists run in parallel: index 1 is the bushes in the materials and in each season's
    // textures. A new plant needs an entry in all four, which adding its name here provides.
    for (const char* plant : {"scenery_trees", "scenery_bushes", "scenery_grass"}) {
        s->plantsTargetMaterials.push_back(SceneryMaterial(plant));
        s->plantsTargetTexturesSummer.push_back(tex(plant, "summer"));
        s->plantsTargetTexturesAutumn.push_back(tex(plant, "autumn"));
        s->plantsTargetTexturesWinter.push_back(tex(plant, "winter"));
    }
    // Both rail materials share one pair of textures, and so do the two rail side materials below,
    // so no textures are registered under the "12" names.
    s->mainRailsMaterial = SceneryMaterial("scenery_rails");
    s->mainRails12Material = SceneryMaterial("scenery_rails12");
    s->defaultRailsTexture = tex("scenery_rails", "summer");
    s->winterRailsTexture = tex("scenery_rails", "winter");
    s->mainRailsSideMaterial = SceneryMaterial("scenery_rails_side");
    s->mainRailsSide12Material = SceneryMaterial("scenery_rails_side12");
    s->defaultRailsSideTexture = tex("scenery_rails_side", "summer");
    s->winterRailsSideTexture = tex("scenery_rails_side", "winter");
    // Unlike the rails, each road material has its own summer and winter texture.
    s->road1Material = SceneryMaterial("scenery_road1");
    s->road2Material = SceneryMaterial("scenery_road2");
    s->defaultRoad1Texture = tex("scenery_road1", "summer");
    s->winterRoad1Texture = tex("scenery_road1", "winter");
    s->defaultRoad2Texture = tex("scenery_road2", "summer");
    s->winterRoad2Texture = tex("scenery_road2", "winter");
}

}  // namespace content
