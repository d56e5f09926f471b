#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/Catalogue.h"
#include "game/world/editors/train/TrainRedactor.h"
#include "support/FreeDriveSession.h"
#include <algorithm>

namespace test {

// The stretch of track a vehicle's box covers, in world z.
struct Span {
    float front, back;
};
inline Span SpanOf(const engine::GameObject* car) {
    auto* box = car->GetComponent<engine::BoxCollider>();
    const engine::Vector3 c = box->center(), half = box->size() * 0.5f;
    const float a = car->transform()->TransformPoint({c.x, c.y, c.z - half.z}).z;
    const float b = car->transform()->TransformPoint({c.x, c.y, c.z + half.z}).z;
    return {std::min(a, b), std::max(a, b)};
}

// The vehicles of a train in order never share a stretch of track; returns the first pair that
// does, as text, or the empty text.
inline std::string Overlap(const std::vector<engine::GameObject*>& cars) {
    for (size_t i = 0; i + 1 < cars.size(); ++i) {
        const Span a = SpanOf(cars[i]), b = SpanOf(cars[i + 1]);
        if (b.front < a.back - 1e-3f)
            return cars[i]->name() + " [" + std::to_string(a.front) + ", " + std::to_string(a.back) + "] and " +
                   cars[i + 1]->name() + " [" + std::to_string(b.front) + ", " + std::to_string(b.back) + "]";
    }
    return "";
}

inline TrainRedactor* Editor() { return engine::FindObjectOfType<TrainRedactor>(); }
inline SO::TrainsDB& Trains() { return SO::Catalogue::Current().trains; }

inline std::vector<engine::GameObject*> Vehicles(const TrainRedactor* r) {
    std::vector<engine::GameObject*> out;
    for (const auto& ref : r->spawnedCars()) out.push_back(ref.get());
    return out;
}

// Opens the editor in a free drive loaded with the distance that unlocks it (the button reads the
// distance as the scene starts).
inline const char* kOpenEditor = "wait 2\npress EditorButton\nwait 1\n";

}  // namespace test
