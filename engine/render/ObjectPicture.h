#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/render/PictureShot.h"

namespace engine {

class GameObject;
class Renderer;
class Runtime;
class Texture;

// One renderer of a pictured tree and where it stands (for a renderer without a mesh, the unit
// box scaled to its size).
struct PicturePart {
    const Renderer* renderer;
    Matrix4x4 model;
};

// The renderers of subject's tree that would draw if the tree were live: enabled, on objects
// active from subject down. Subject itself may hang under an inactive parent, so that nothing of
// a template instantiated only to be pictured ever wakes.
std::vector<PicturePart> PictureParts(GameObject& subject);
// The world box around the parts; false when there are none.
bool PartsBounds(const std::vector<PicturePart>& parts, Vector3& lo, Vector3& hi);

// Whether pictures can be drawn in rt (a desktop session is open on it).
bool CanRenderPictures(Runtime& rt);
// Draws subject's tree alone (no sky, no other object, a fixed light) into the texture's
// pixels, framed on frame's tree (subject's when null). False with the reason when nothing can
// draw here: a headless runtime has no OpenGL context for it.
bool RenderPicture(Runtime& rt, GameObject& subject, GameObject* frame, const PictureShot& shot, Texture& into,
                   std::string* error);

// The runtime's way to draw a picture, set by a desktop session while it lives. The pixels come
// back as RGBA rows, bottom row first, shot.width x shot.height.
struct PictureSource {
    std::function<bool(const std::vector<PicturePart>& parts, const PictureView& view, const PictureShot& shot,
                       std::vector<uint8_t>& rgba, std::string* error)>
        render;
};

}  // namespace engine
