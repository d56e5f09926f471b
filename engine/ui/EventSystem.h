#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns the frame's touches (the mouse is one of them on the desktop) into pointer events on
// the interface. A scene holds one; the first enabled is current and does the work.
class EventSystem : public Component {
public:
    static EventSystem* current();

    // Screen pixels a finger must travel from its press before a drag begins.
    int pixelDragThreshold = 10;

    // Every hit graphic at the screen point, front to back.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // True while the finger's last position is over an interface object.
    bool IsPointerOverGameObject(int pointerId) const;
    // The finger's pointer while it is down, else null.
    const PointerEventData* pointer(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* go) { _selected = Ref<GameObject>(go); }

    void OnEnable() override;
    void OnDisable() override;

    // One frame of pointer processing; the frame hook calls it after the input update.
    void Process();

private:
    void ProcessTouches();
    void ForgetHiddenTargets(PointerEventData& data);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);

    std::map<int, PointerEventData> _pointers;
    Ref<GameObject> _selected;
    int _hook = 0;
    bool _processing = false;
};

}  // namespace engine
