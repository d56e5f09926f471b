#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine
class RouteRedactor;
class RouteSaveManager;

// One row of the route save window, bound to one slot (a display-name key and a record key).
// A used slot is read-only until deleted; a free slot's name field also names the route being
// built.
class RouteSaveSlot : public engine::Component {
public:
    // Set in the scene.
    std::string slotNameTag;
    std::string slotSaveTag;
    engine::Ref<engine::Button> loadButton;
    engine::Ref<engine::Button> saveButton;
    engine::Ref<engine::Button> deleteButton;
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<RouteSaveManager> saver;
    engine::Ref<RouteRedactor> redactor;  // may be absent

    void Start() override;
    void Update() override;

    void LoadSlotConfiguration();
    void OnInputFieldPointerDown();
    void OnSlotNameChanged(const std::string& newText);
    void SaveRoute();
    void LoadRoute();
    void DeleteSlot();

    bool doesExist() const { return _doesExist; }

private:
    std::string SlotText() const;

    bool _doesExist = false;
};
