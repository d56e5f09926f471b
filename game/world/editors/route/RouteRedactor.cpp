/*
 * Runs the choice between the default route and one the player builds. OfferChooseRouteType
 * records where the player came from; then either SelectDefaultRoute ends the choice at once, or
 * SelectCustomRoute opens the editor, where locations are collected until SubmitRoute applies
 * them. Both ways end in FinishChoice, which uses the recorded mode to decide what comes next and
 * removes this component. The collected index list is the route itself, and the text on screen is
 * rebuilt from it after each change.
 */
#include "game/world/editors/route/RouteRedactor.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/Localization.h"
#include "game/data/SO/RoutesDB.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/editors/RedactorRouteData.h"
#include "game/world/editors/route/BlankText.h"
#include "game/world/editors/route/TrainRedactorLink.h"

namespace {

// Scene references may be unset, so an absent object is passed over.
void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
    if (go) go->SetActive(visible);
}

std::string L(const std::string& key) { return Localization::Localization::GetLocalizedText(key); }

}  // namespace

void RouteRedactor::Start() {
    if (chooseDefault) chooseDefault->onClick.AddListener([this] { SelectDefaultRoute(); }, this);
    if (createOwn) createOwn->onClick.AddListener([this] { SelectCustomRoute(); }, this);
    if (submitButton) submitButton->onClick.AddListener([this] { SubmitRoute(); }, this);
    if (deleteLocationButton) deleteLocationButton->onClick.AddListener([this] { DeleteLastLocation(); }, this);
    // The table is local to Start, but its pointers lead to members of this object, so the panel
    // pointer captured below stays valid after Start returns.
    const std::pair<engine::Ref<engine::Button>*, engine::Ref<engine::GameObject>*> categories[] = {
        {&buttonCatStations, &catStations}, {&buttonCatRegular, &catRegular}, {&buttonCatCrash, &catCrash}};
    // Not a structured binding: older clang cannot capture one in a lambda.
    for (const auto& category : categories) {
        engine::Ref<engine::Button>* button = category.first;
        engine::Ref<engine::GameObject>* panel = category.second;
        if (!*button) continue;
        // The panel is read at the press: a panel destroyed since then counts as absent.
        (*button)->onClick.AddListener([this, panel] { SelectCategory(panel->get()); }, this);
    }
}

// Polls the name and the list each frame, so the code that changes them does not have to update
// the buttons or the name hint.
void RouteRedactor::Update() {
    const bool blankName = IsEmptyOrWhiteSpace(GetRouteName());
    if (submitButton) submitButton->SetInteractable(CanSubmit());
    Show(hintName, blankName);
    if (deleteLocationButton) deleteLocationButton->SetInteractable(!_collectedLocationIndexes.empty());
}

// Hides the canvas the player came from, if the mode has one, and keeps the mode for FinishChoice.
// It has to run before a choice is made, or FinishChoice would act on an earlier mode.
void RouteRedactor::OfferChooseRouteType(RouteRedactorMode mode) {
    if (mode == RouteRedactorMode::Redactor) Show(trainRedactorCanvas, false);
    else if (mode == RouteRedactorMode::Default) Show(trainSelectMenuCanvas, false);
    Show(selectRouteTypeCanvas, true);
    _currentMode = mode;
}

void RouteRedactor::SelectDefaultRoute() {
    // Once a choice is finished, a further press must not start the game or advance the train
    // editor a second time.
    if (_finished) return;
    FinishChoice();
}

// Starts with an empty list, so a saved route has to be loaded after this call; locations loaded
// earlier are dropped.
void RouteRedactor::SelectCustomRoute() {
    Show(selectRouteTypeCanvas, false);
    Show(routeRedactorCanvas, true);
    Show(catRegular, true);
    _collectedLocationIndexes.clear();
    RefreshRouteText();
}

// Shows the given panel and hides the other two. A null panel matches none of those present, so
// all of them are hidden.
void RouteRedactor::SelectCategory(engine::GameObject* activePanel) {
    for (auto* panel : {&catStations, &catRegular, &catCrash})
        if (*panel) (*panel)->SetActive(panel->get() == activePanel);
}

// Appends to the end, since the order of the list is the driving order. The same location may be
// added more than once.
void RouteRedactor::AddLocation(int index) {
    if (!IsLocationIndex(index)) {
        engine::Log::Error("[RouteRedactor] Некорректный индекс локации: " + std::to_string(index));
        return;
    }
    _collectedLocationIndexes.push_back(index);
    RefreshRouteText();
}

void RouteRedactor::DeleteLastLocation() {
    // Calling pop_back on an empty vector is undefined, and the button's state can be a frame old.
    if (_collectedLocationIndexes.empty()) return;
    _collectedLocationIndexes.pop_back();
    RefreshRouteText();
}

void RouteRedactor::SubmitRoute() {
    // The button's state is refreshed once per frame, so a press in the frame that emptied the
    // route or the name could still arrive; such a route is not submitted.
    if (_finished || !CanSubmit()) return;
    if (submitButton) submitButton->SetInteractable(false);
    if (auto* treadmill = engine::FindObjectOfType<LocationsLoadManager>()) {
        // The manager gets a pointer to this local copy, which is valid only during the call. The
        // route is applied before FinishChoice, since that may start the game.
        const RedactorRouteData route = GetCreatedRoute();
        treadmill->ApplyCustomRoute(&route);
    }
    FinishChoice();
}

// Replaces the name and the locations with those of a saved route; null changes nothing. Indexes
// outside the current catalogue are dropped with a warning and the rest keep their order. If none
// remain, CanSubmit keeps the route from being submitted.
void RouteRedactor::ConfigureLoadedRoute(const RedactorRouteData* loadedRoute) {
    if (!loadedRoute) return;
    if (nameInput) nameInput->SetText(loadedRoute->GetName());
    _collectedLocationIndexes.clear();
    for (int32_t index : loadedRoute->GetLocationIndexes()) {
        if (IsLocationIndex(index)) {
            _collectedLocationIndexes.push_back(index);
        } else {
            engine::Log::Warning("[RouteRedactor] Пропущен устаревший индекс локации: " + std::to_string(index));
        }
    }
    RefreshRouteText();
}

RedactorRouteData RouteRedactor::GetCreatedRoute() const {
    return RedactorRouteData(GetRouteName(), _collectedLocationIndexes);
}

std::string RouteRedactor::GetRouteName() const { return nameInput ? nameInput->text() : std::string(); }

// Sets the field without notifying its listeners.
void RouteRedactor::SetRouteName(const std::string& name) {
    if (nameInput) nameInput->SetTextWithoutNotify(name);
}

// Without a route catalogue no index is valid. The sign is tested before the cast, because a
// negative int would turn into a huge size_t.
bool RouteRedactor::IsLocationIndex(int index) const {
    return routesDB && index >= 0 && static_cast<size_t>(index) < routesDB->AllLocations.size();
}

// Shared by the button's state in Update and the check at the press, so both follow one rule.
// Without a name field the name is empty and nothing can be submitted.
bool RouteRedactor::CanSubmit() const {
    return !IsEmptyOrWhiteSpace(GetRouteName()) && !_collectedLocationIndexes.empty();
}

// The first catalogue name always leads the text, although it is not in the collected list: with
// names A, B, C and the list {2, 1} the result is "A; C; B". An index without a name is left out
// of the text but stays in the route.
void RouteRedactor::RefreshRouteText() {
    std::string text;
    if (routesDB) {
        const auto& names = routesDB->AllLocationNames;
        if (!names.empty()) text += L(names.front());
        for (int32_t index : _collectedLocationIndexes)
            if (index >= 0 && static_cast<size_t>(index) < names.size()) text += "; " + L(names[static_cast<size_t>(index)]);
    }
    if (roteOutput) roteOutput->SetText(text);
}

void RouteRedactor::FinishChoice() {
    // Set before anything else, so that a press arriving later finds the choice closed.
    _finished = true;
    if (_currentMode == RouteRedactorMode::Redactor) {
        // The editor's canvas is shown first: the editor may live on it, and a lookup finds
        // only active objects.
        Show(trainRedactorCanvas, true);
        if (auto* editor = engine::FindObjectOfType<ITrainRedactorLink>()) editor->FinishUsingRedactorAndGoNext();
    } else if (_currentMode == RouteRedactorMode::Default) {
        // In this mode the game starts directly. Any mode other than these two only closes the
        // canvases.
        if (auto* controller = engine::FindObjectOfType<DefaultTrainController>()) controller->StartGame();
    }
    Show(selectRouteTypeCanvas, false);
    Show(routeRedactorCanvas, false);
    engine::Destroy(this);
}
