#pragma once
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace RailroadEngine::Scripts {

// Turns a carriage's two bogie models by the carriage's rate of turn: the front one into the
// curve, the rear one against it, both eased back to their rest pose on straight track.
class BogieRotationController : public engine::Component {
public:
    engine::Ref<engine::Transform> frontBogie;
    engine::Ref<engine::Transform> rearBogie;
    float baseSensitivity = 7;
    float rotationSmooth = 5;

    void Start() override;
    void Update() override;

    float currentAngle() const { return _currentAngle; }

private:
    engine::Quaternion _frontBaseRot;
    engine::Quaternion _rearBaseRot;
    engine::Vector3 _lastPos;
    engine::Vector3 _lastForward;
    float _currentAngle = 0;
    bool _initialized = false;
};

}  // namespace RailroadEngine::Scripts
