#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class RedactorRouteData;
class RouteRedactor;

// The route editor's save window and the store operations on route slots. A slot's record is
// the route record text under a stored-settings key; the multiplayer route loader reads the
// same keys.
class RouteSaveManager : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<RouteRedactor> routeRedactor;
    engine::Ref<engine::GameObject> saveLoadCanvas;

    void OpenSaveWindow();
    void CloseSaveWindow();
    void SaveCreatedRoute(const std::string& slotName, const RedactorRouteData* route);
    void LoadAndApplyRoute(const std::string& slotName);
    void DeleteRoute(const std::string& slotName);
};
