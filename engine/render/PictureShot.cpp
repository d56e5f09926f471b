#include "engine/render/PictureShot.h"

#include <algorithm>
#include <cmath>

namespace engine {

PictureView FrameBox(Vector3 lo, Vector3 hi, const PictureShot& shot) {
    PictureView view;
    view.fieldOfView = shot.fieldOfView;
    Vector3 look = shot.viewDirection.normalized();
    if (look.sqrMagnitude() < 0.5f) look = Vector3::forward();
    // Straight down has no up of its own; any horizontal one will do.
    const Vector3 worldUp = std::fabs(look.y) > 0.999f ? Vector3::forward() : Vector3::up();
    view.rotation = Quaternion::LookRotation(look, worldUp);
    const Vector3 right = view.rotation * Vector3::right(), up = view.rotation * Vector3::up();

    const float aspect = static_cast<float>(std::max(shot.width, 1)) / static_cast<float>(std::max(shot.height, 1));
    const float fill = std::clamp(1.0f - shot.margin, 0.1f, 1.0f);
    const float tanV = std::tan(shot.fieldOfView * 0.5f * 3.14159265f / 180.0f) * fill;
    const float tanH = tanV * aspect;
    const Vector3 centre = (lo + hi) * 0.5f;
    // Each corner asks the camera to stand back far enough to see it on both axes; the farthest
    // ask wins. Corners nearer the camera (negative depth) ask for more, as they should.
    float distance = 0, reach = 0;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const Vector3 d = corner - centre;
        const float x = Vector3::Dot(d, right), y = Vector3::Dot(d, up), z = Vector3::Dot(d, look);
        distance = std::max({distance, std::fabs(x) / tanH - z, std::fabs(y) / tanV - z});
        reach = std::max(reach, d.magnitude());
    }
    view.eye = centre - look * distance;
    view.nearPlane = std::max(0.05f, (distance - reach) * 0.5f);
    view.farPlane = distance + reach * 2 + 1;
    return view;
}

}  // namespace engine
