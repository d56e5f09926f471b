#pragma once
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// How a small picture of an object is taken: its size, the side it is seen from and what it
// stands on. The defaults are a three-quarter view from the front (-z) and above.
struct PictureShot {
    // Twice as wide as high: a rail vehicle seen from three quarters is long.
    int width = 176;
    int height = 88;
    // The way the camera looks, in world space.
    Vector3 viewDirection{-0.8f, -0.24f, 0.55f};
    float fieldOfView = 28;
    // What the picture leaves free around the framed box, as a fraction of its half size.
    float margin = 0.04f;
    Color backdrop{0.8f, 0.84f, 0.88f, 1};
};

// A camera for a picture: where it stands, how it is turned and its clip range.
struct PictureView {
    Vector3 eye;
    Quaternion rotation;
    float fieldOfView = 28;
    float nearPlane = 0.1f;
    float farPlane = 100;
};

// The camera that looks along the shot's direction and holds the whole box lo..hi in its frame,
// as near as the margin allows, with the box's centre in the middle of the picture.
PictureView FrameBox(Vector3 lo, Vector3 hi, const PictureShot& shot);

}  // namespace engine
