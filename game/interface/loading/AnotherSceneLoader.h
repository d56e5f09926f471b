#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

// The loading screen. Showing its object starts it: the overlay darkens, the loading caption
// and a random tip appear, and the configured scene is loaded in the background; the loaded
// scene replaces this one.
class AnotherSceneLoader : public engine::Component {
public:
    std::string sceneName;
    float darkningSpeed = 0;  // overlay opacity gained per physics step, divided by 3
    engine::Ref<engine::Image> img;
    engine::Ref<engine::GameObject> loadingText;
    engine::Ref<engine::TextLabel> tipText;  // optional: no tip without it

    static constexpr int TipCount = 15;
    // The tips' English texts, which are also their lookup keys.
    static const std::array<std::string, TipCount>& Tips();

    void Start() override;

    engine::Routine Load();
    void LoadTip();
    void SetOpacity(float alpha);

    float opacity() const { return _opacity; }
    int lastTipIndex() const { return _lastTip; }

private:
    float _opacity = 0;
    int _lastTip = -1;
};
