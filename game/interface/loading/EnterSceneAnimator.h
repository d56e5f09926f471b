#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The fade from black when a scene has been entered; it removes its own object when done.
class EnterSceneAnimator : public engine::Component {
public:
    float darkningSpeed = 0;  // overlay opacity lost per physics step
    engine::Ref<engine::Image> img;
    engine::Ref<engine::GameObject> readyText;

    void Start() override;

    engine::Routine PlayAnim();
    void SetOpacity(float alpha);

    float opacity() const { return _opacity; }

private:
    float _opacity = 1;
};
