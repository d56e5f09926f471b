#pragma once
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace content {

struct CarModel;
enum class CarLook;

// The look a model draws with: its own, or one chosen from its other fields.
CarLook LookOf(const CarModel& m);

// Where, along a driving car, its windscreen stands and its driver's eye is (the cab camera's
// place): a steam locomotive's cab is behind its boiler, every other cab at the car's front.
float CabFrontZ(const CarModel& m);
float CabSeatZ(const CarModel& m);

// The middle of a passenger car's front (end -1) or back (end +1) doorways along the car.
float DoorwayZ(const CarModel& m, int end);

// Bodies stand on the bogies: their underside is this high over the rail.
constexpr float kBodyBottom = 1.0f;

// Where a driving car's windscreen sits over the rail, and its half width inside the body side.
constexpr float kWindscreenLow = 2.45f;
constexpr float kWindscreenHigh = 3.85f;
constexpr float kWindscreenInset = 0.22f;

// The painted shell of a car, in the rows of its livery's colour table (body, stripe, roof,
// underframe), so a livery is one material on one mesh. Shared between cars of one model.
std::shared_ptr<const engine::Mesh> PaintMesh(const CarModel& m);

// The car's paint object "Body" under parent, the part a livery replaces.
engine::GameObject* AddBody(engine::Transform* parent, const CarModel& m, engine::Material* paint);

// What does not take the livery: windows, the windscreen glass of a driving car, door outlines,
// grilles, roof gear, couplers and buffers, lamp housings, a wagon's load.
void AddTrim(engine::Transform* car, const CarModel& m);

// A bogie's frame (side frames, bolster, axle boxes) for a car of that width.
std::shared_ptr<const engine::Mesh> BogieFrameMesh(float width);

}  // namespace content
