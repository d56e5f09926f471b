#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine
class MultiPlayerChunkGenerator;

// One of the route editor's save slots offered to the room's admin as the shared route.
class MpCustomRouteLoaderUI : public engine::Component {
public:
    std::string slotNameTag;
    std::string slotSaveTag;
    engine::Ref<engine::Button> loadButton;
    engine::Ref<engine::TextLabel> nameText;
    engine::Ref<MultiPlayerChunkGenerator> chunkGenerator;

    void Start() override;
    void LoadRoute();
};
