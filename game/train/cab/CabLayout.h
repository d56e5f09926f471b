#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Where the driver's eye, the desk and the desk's radio and tablet panel stand in a driving car,
// as one function of the car's size: the cab camera and the cab's furniture both follow it, so
// the panel stands inside the camera's view, aside from the track ahead, whatever the car's length.
//
// Positions are in the car's own axes (forward is -z, y up from the rail), measured from the
// middle of its front face.
namespace CabLayout {

// The eye's height and sideways place are each train's own (its catalogue record); the panel
// is placed so that it is in view from every eye height between these two.
inline constexpr float kLowestEye = 2.6f;
inline constexpr float kHighestEye = 3.7f;

// The object a driving car's cab carries at the driver's eye, where its shape puts the driver
// (a steam locomotive's cab stands behind its boiler); the cab camera takes its place from it.
inline constexpr const char* kEyeMarker = "CabEye";

struct Placement {
    float eyeBehindFront;       // the cab camera's distance behind the front face
    engine::Vector3 deskCentre;
    engine::Vector3 deskSize;
    engine::Vector3 panelCentre;  // the world-space canvas of the radio and tablet buttons
    engine::Vector2 panelSize;    // its width and height
    float panelYaw;               // turned so that its face, not its back, looks at the driver
    engine::Vector3 seatCentre;
    engine::Vector3 radioCentre;
    engine::Vector3 tabletCentre;
    engine::Vector3 speedTextCentre;  // the speed's display, turned like the panel
    engine::Vector2 speedTextSize;
};

// For a car of this width whose front face is at z = 0.
Placement ForCar(float width);

// The z, in `space`'s local axes, of the driver's eye in the train's driving car (its first car
// that is a locomotive, with the box that gives its front face). False when there is none.
// (Its cab's eye marker when it has one, else the layout's distance behind its box's front.)
bool EyeZ(const engine::GameObject* train, const engine::Transform* space, float& z);

}  // namespace CabLayout
