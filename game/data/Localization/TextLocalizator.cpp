#include "game/data/Localization/TextLocalizator.h"

#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/Localization.h"

namespace Localization {

namespace {
// Scene texts carry line breaks as the two characters backslash and n.
std::string ExpandLineBreaks(std::string s) {
    for (size_t pos = 0; (pos = s.find("\\n", pos)) != std::string::npos;) {
        s.replace(pos, 2, "\n");
        pos += 1;
    }
    return s;
}
}  // namespace

void TextLocalizator::Start() {
    if (auto* label = GetComponent<engine::TextLabel>()) {
        label->SetText(ExpandLineBreaks(Localization::GetLocalizedText(label->text())));
    } else {
        engine::Log::Warning("TextLocalizator on '" + name() + "' has no text label to localise");
    }
    engine::Destroy(this);
}

}  // namespace Localization
