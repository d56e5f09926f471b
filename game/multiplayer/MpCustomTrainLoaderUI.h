#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine
class MultiPlayerTrainController;

// One of the train editor's save slots offered to the room's admin as its train.
class MpCustomTrainLoaderUI : public engine::Component {
public:
    std::string slotNameTag;
    std::string slotSaveTag;
    engine::Ref<engine::Button> loadButton;
    engine::Ref<engine::TextLabel> nameText;
    engine::Ref<MultiPlayerTrainController> trainController;

    void Start() override;
    void LoadTrain();
};
