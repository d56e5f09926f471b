#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An axis-aligned box in the object's own axes.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 worldScale) const override;
    bool ContainsShapePoint(Vector3 p, Vector3 worldScale) const override;

private:
    Vector3 _size{1, 1, 1};
};

}  // namespace engine
