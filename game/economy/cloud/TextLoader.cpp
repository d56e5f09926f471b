/*
 * Puts the stored account name into the text label on the same object, if there is one.
 */
#include "game/economy/cloud/TextLoader.h"

#include "engine/ui/TextLabel.h"
#include "game/economy/cloud/Service.h"

namespace Cloud {

void TextLoader::Start() {
    if (auto* label = GetComponent<engine::TextLabel>()) label->SetText(Service::GetUsername());
}

}  // namespace Cloud
