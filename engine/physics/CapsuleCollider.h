#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one of the object's axes; height includes both caps.
class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    void SetDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 worldScale) const override;
    bool ContainsShapePoint(Vector3 p, Vector3 worldScale) const override;

private:
    // Scaled radius and half length of the inner segment.
    void Scaled(Vector3 worldScale, float& radius, float& halfSegment) const;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = Y;
};

}  // namespace engine
