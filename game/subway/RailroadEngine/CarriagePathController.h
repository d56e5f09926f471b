#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace RailroadEngine::Scripts {

class RailwayPath;

// Moves one carriage along its rail path once per frame at `speed` world units per second, at
// the height it had when it was placed, with a heading that eases into the direction of travel.
// A carriage that names another as its locomotive copies that one's speed every frame.
class CarriagePathController : public engine::Component {
public:
    engine::Ref<RailwayPath> railwayPath;
    engine::Ref<CarriagePathController> otherCarriageAsLocomotive;
    float speed = 0;
    float rotationSmooth = 0.1f;
    float waypointReachThreshold = 0.5f;
    float waitTimeout = 2;

    void Start() override;
    void Update() override;

    // Hands over a new path; the carriage switches to it once the path holds two points.
    void SetRailwayPath(RailwayPath* newPath);

    bool ready() const { return _ready; }
    bool hasPendingPath() const { return _hasPendingPath; }
    int currentIndex() const { return _currentIndex; }
    size_t pointCount() const { return _points.size(); }
    engine::Vector3 smoothedForward() const { return _smoothedForward; }

private:
    engine::Routine StartUp();
    engine::Routine WaitForWaypoints();
    engine::Routine PrepareNewPath();
    void ApplyNewPath();
    void CopyPoints(const RailwayPath& path);
    void InitializePlacement();
    engine::Vector3 LevelDirectionTo(engine::Vector3 from, engine::Vector3 to) const;

    std::vector<engine::Ref<engine::Transform>> _points;
    int _currentIndex = 0;
    bool _ready = false;
    float _fixedY = 0;
    engine::Vector3 _smoothedForward;
    // Where the point headed for was last seen alive: a location swapped out takes its points
    // with it a frame before the new path arrives, and the carriage keeps that heading meanwhile.
    engine::Vector3 _lastSavedVector;
    engine::Ref<RailwayPath> _pendingPath;
    bool _hasPendingPath = false;
    engine::Routine _pendingRoutine;
};

}  // namespace RailroadEngine::Scripts
