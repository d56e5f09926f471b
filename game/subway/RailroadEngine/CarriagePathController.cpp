/*
 * Drives a carriage from point to point on its own copy of a path's points. A path arrives either
 * from the scene through Start or later through SetRailwayPath; both wait in a routine until it
 * holds two points, then copy them and choose the first target and heading from where the carriage
 * stands. Update then spends each frame's travel distance along the points and eases the rotation
 * after it.
 */
#include "game/subway/RailroadEngine/CarriagePathController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "game/subway/RailroadEngine/RailwayPath.h"
#include "game/subway/RailroadEngine/WayPoint.h"

using engine::Quaternion;
using engine::Vector3;

namespace RailroadEngine::Scripts {

void CarriagePathController::Start() { StartRoutine(StartUp()); }

engine::Routine CarriagePathController::StartUp() {
    RailwayPath* path = railwayPath.get();
    if (!path || !path->gameObject()->activeInHierarchy()) co_return;
    co_await WaitForWaypoints();
    if (!_ready) co_return;
    // Read again after the wait, during which the path may have been destroyed or replaced.
    if (RailwayPath* now = railwayPath.get()) CopyPoints(*now);
    if (_points.size() >= 2) InitializePlacement();
}

engine::Routine CarriagePathController::WaitForWaypoints() {
    float elapsed = 0;
    while (true) {
        RailwayPath* path = railwayPath.get();
        if (path && path->waypoints.size() >= 2) {
            _ready = true;
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        // On a timeout _ready is left as it was, so StartUp places nothing unless another path has
        // made the carriage ready meanwhile.
        if (elapsed >= waitTimeout) co_return;
        co_await engine::NextFrame();
    }
}

void CarriagePathController::SetRailwayPath(RailwayPath* newPath) {
    _pendingPath = newPath;
    _hasPendingPath = true;
    // Stopping the earlier wait leaves one pending path at a time, the latest. The carriage keeps
    // driving on its old points until the new ones are copied.
    if (_pendingRoutine.valid()) StopRoutine(_pendingRoutine);
    _pendingRoutine = StartRoutine(PrepareNewPath());
}

engine::Routine CarriagePathController::PrepareNewPath() {
    float elapsed = 0;
    while (true) {
        RailwayPath* path = _pendingPath.get();
        if (path && path->waypoints.size() >= 2) {
            ApplyNewPath();
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        if (elapsed >= waitTimeout) {
            engine::Log::Warning("CarriagePathController: новый путь не успел подгрузиться.");
            _hasPendingPath = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void CarriagePathController::ApplyNewPath() {
    RailwayPath* path = _pendingPath.get();
    if (!_hasPendingPath || !path) return;
    railwayPath = path;
    CopyPoints(*path);
    if (_points.size() < 2) return;
    InitializePlacement();
    _hasPendingPath = false;
    _ready = true;
}

// Takes a snapshot of the live points in path order; points that register afterwards are not seen
// until the next copy.
void CarriagePathController::CopyPoints(const RailwayPath& path) {
    _points.clear();
    for (const auto& wp : path.waypoints)
        if (WayPoint* p = wp.get()) _points.emplace_back(p->transform());
}

Vector3 CarriagePathController::LevelDirectionTo(Vector3 from, Vector3 to) const {
    Vector3 d = to - from;
    d.y = _fixedY - from.y;
    return d.normalized();
}

void CarriagePathController::InitializePlacement() {
    const Vector3 p = transform()->position();
    // The height is fixed before any heading is worked out, since LevelDirectionTo measures
    // against it.
    _fixedY = p.y;
    int nearest = 0;
    float best = 0;
    for (size_t i = 0; i < _points.size(); ++i) {
        engine::Transform* t = _points[i].get();
        if (!t) continue;
        float d = Vector3::Distance(p, t->position());
        if (i == 0 || d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    _currentIndex = nearest;
    const int last = static_cast<int>(_points.size()) - 1;
    // A destroyed point counts as the carriage's own position, so it gives a zero offset instead
    // of a null access.
    auto at = [&](int i) {
        engine::Transform* t = _points[static_cast<size_t>(i)].get();
        return t ? t->position() : p;
    };
    // The nearest point may already lie behind. With points at z 0, 10 and 20 and the carriage at
    // 12, the nearest is 10; the product (10 - 12) * (20 - 10) is negative, so the carriage heads
    // for 20 and does not turn back.
    if (_currentIndex < last &&
        Vector3::Dot(at(_currentIndex) - p, at(_currentIndex + 1) - at(_currentIndex)) < 0.0f)
        ++_currentIndex;
    _lastSavedVector = at(_currentIndex);
    Vector3 dir = LevelDirectionTo(p, at(_currentIndex));
    // Standing on the target gives no direction, so the heading is taken towards the point after
    // it.
    if (dir.sqrMagnitude() < 0.001f && _currentIndex < last) dir = LevelDirectionTo(p, at(_currentIndex + 1));
    if (dir.sqrMagnitude() > 0.001f) {
        _smoothedForward = dir;
        transform()->SetRotation(Quaternion::LookRotation(dir, Vector3::up()));
    }
}

void CarriagePathController::Update() {
    if (!_ready || _points.size() < 2) return;
    if (speed < 0) speed = 0;
    if (CarriagePathController* leader = otherCarriageAsLocomotive.get()) speed = leader->speed;
    const float dt = engine::Time::deltaTime();
    float step = speed * dt;
    engine::Transform* self = transform();
    // One frame can pass several points. With a step of 3, a point 1 away and the next 10 further
    // on, the carriage moves 1, takes the next point and moves the remaining 2 towards it.
    while (step > 0 && _ready) {
        Vector3 target;
        engine::Transform* point = _points[static_cast<size_t>(_currentIndex)].get();
        if (point) {
            target = point->position();
            _lastSavedVector = target;
        } else {
            target = _lastSavedVector;
        }
        target.y = _fixedY;
        const Vector3 position = self->position();
        const float d = Vector3::Distance(position, target);
        // Too close to the target to divide by the distance, the carriage keeps its previous
        // heading.
        Vector3 direction = d <= 0.001f ? _smoothedForward : (target - position) / d;
        _smoothedForward = direction;
        const float move = step < d ? step : d;
        Vector3 moved = position + direction * move;
        moved.y = _fixedY;
        self->SetPosition(moved);
        // A point counts as passed when the step reaches it or when it was within the threshold
        // before the move, so the last bit of distance may be cut off.
        if (move < d && d > waypointReachThreshold) break;
        // A destroyed point is never reached: the carriage holds at the last live target until
        // the next path arrives, instead of passing every dead point at once and finishing.
        if (!point) break;
        ++_currentIndex;
        step -= move;
        // At the end of the path the speed drops to zero, which carriages copying it pick up too,
        // and the index returns to the last valid point.
        if (_currentIndex >= static_cast<int>(_points.size())) {
            speed = 0;
            _currentIndex = static_cast<int>(_points.size()) - 1;
            _ready = false;
            SetEnabled(false);
            break;
        }
    }
    if (_smoothedForward.sqrMagnitude() > 0.0001f) {
        // The exponential form keeps the easing nearly independent of frame rate, and k stays
        // below 1. Faster travel turns quicker, while the added 1 lets a standing carriage finish
        // its turn. At speed 19, dt 0.05 and smoothing 0.1, k is about 0.095.
        const float k = 1.0f - std::exp(-rotationSmooth * dt * (speed + 1.0f));
        self->SetRotation(
            Quaternion::Slerp(self->rotation(), Quaternion::LookRotation(_smoothedForward, Vector3::up()), k));
    }
}

}  // namespace RailroadEngine::Scripts
