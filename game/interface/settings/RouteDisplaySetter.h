#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

// The two destination-board texts of the settings window. Boards read their key when a train
// starts, so a saved text shows from the next drive on.
class RouteDisplaySetter : public engine::Component {
public:
    engine::Ref<engine::InputField> elRouteDisplay;
    engine::Ref<engine::InputField> trainRouteDisplay;
    engine::Ref<engine::Button> saveEl;
    engine::Ref<engine::Button> saveTrain;
    engine::Ref<engine::GameObject> savedIndicator;

    void Start() override;
    void SaveEl();
    void SaveTrain();

private:
    void Save(const engine::Ref<engine::InputField>& field, const char* key);
};
