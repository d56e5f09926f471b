#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ScreenCamera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of an interface tree. A root canvas in overlay mode spans the screen with world
// units equal to pixels; in camera mode it hangs planeDistance in front of its camera, filling
// the view. Either way its rectangle is the screen size divided by scaleFactor.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100;
    float scaleFactor = 1;
    // When set, a root canvas keeps this size in view at any window size: scaleFactor follows the
    // screen so the whole reference area fits, and what is anchored to the edges stays there.
    Vector2 referenceResolution{0, 0};
    // Among canvases of the same kind, higher is drawn later (in front).
    int sortingOrder = 0;
    // An overlay that stands for the view itself (a full-screen look zone) is hit after the
    // camera and world canvases, so a panel in the world takes the presses where it lies and the
    // overlay takes the rest. It is still drawn as an overlay.
    bool raycastBehindWorld = false;
    // A world-space canvas that is a touch panel within arm's length (a cab's desk) takes presses
    // only from a camera this close to it, in world units; from farther off it is scenery, which
    // a view from outside must not press through the walls around it. 0: from any distance.
    float eventReach = 0;

    ScreenCamera* worldCamera() const { return _worldCamera.get(); }
    void SetWorldCamera(ScreenCamera* cam) { _worldCamera = Ref<ScreenCamera>(cam); }
    // The camera conversions use: none for overlay (and camera mode without a camera).
    ScreenCamera* eventCamera() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Places a root canvas for the current screen; the event system calls it every frame.
    void UpdateLayout();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled canvases of a runtime, kept as they enable so the event system need not scan
    // the scene every frame. Entries of destroyed canvases test false.
    struct Enabled {
        std::vector<Ref<Canvas>> canvases;
    };

private:
    Ref<ScreenCamera> _worldCamera;
};

}  // namespace engine
