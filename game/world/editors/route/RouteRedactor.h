#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/train/RouteChooserLink.h"

namespace engine {
class Button;
class InputField;
class TextLabel;
}  // namespace engine
namespace SO {
class RoutesDB;
}
class RedactorRouteData;

// The route chooser and the route editor. Once the player has chosen (the stored route or a
// route built here) it hides its screens and removes itself: a scene offers the choice once.
class RouteRedactor : public engine::Component, public IRouteChooser {
public:
    using RouteRedactorMode = IRouteChooser::RouteRedactorMode;

    // Set in the scene.
    SO::RoutesDB* routesDB = nullptr;
    engine::Ref<engine::GameObject> selectRouteTypeCanvas;
    engine::Ref<engine::GameObject> routeRedactorCanvas;
    engine::Ref<engine::GameObject> trainSelectMenuCanvas;
    engine::Ref<engine::GameObject> trainRedactorCanvas;
    engine::Ref<engine::Button> chooseDefault;
    engine::Ref<engine::Button> createOwn;
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::Button> submitButton;
    engine::Ref<engine::Button> deleteLocationButton;  // may be absent
    engine::Ref<engine::TextLabel> roteOutput;
    engine::Ref<engine::GameObject> hintName;
    engine::Ref<engine::Button> buttonCatStations;
    engine::Ref<engine::Button> buttonCatRegular;
    engine::Ref<engine::Button> buttonCatCrash;
    engine::Ref<engine::GameObject> catStations;  // each panel may be absent
    engine::Ref<engine::GameObject> catRegular;
    engine::Ref<engine::GameObject> catCrash;

    void Start() override;
    void Update() override;

    void OfferChooseRouteType(RouteRedactorMode mode) override;
    void SelectDefaultRoute();
    void SelectCustomRoute();
    void SelectCategory(engine::GameObject* activePanel);
    void AddLocation(int index);
    void DeleteLastLocation();
    void SubmitRoute();
    // Fills the editor from a saved route; indexes the catalogue no longer has are skipped.
    void ConfigureLoadedRoute(const RedactorRouteData* loadedRoute);
    RedactorRouteData GetCreatedRoute() const;
    int GetLocationsCount() const { return static_cast<int>(_collectedLocationIndexes.size()); }
    std::string GetRouteName() const;
    void SetRouteName(const std::string& name);

    RouteRedactorMode currentMode() const { return _currentMode; }
    const std::vector<int32_t>& collectedLocationIndexes() const { return _collectedLocationIndexes; }

private:
    bool IsLocationIndex(int index) const;
    bool CanSubmit() const;
    void RefreshRouteText();
    void FinishChoice();

    std::vector<int32_t> _collectedLocationIndexes;
    RouteRedactorMode _currentMode = RouteRedactorMode::Default;
    bool _finished = false;  // the choice has been made; the component goes at the end of the frame
};
