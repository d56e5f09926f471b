#pragma once
#include <GL/glew.h>

#include <string>

#include "engine/core/Matrix4x4.h"
#include "engine/ui/gl/FontAtlas.h"
#include "engine/ui/gl/QuadBatch.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class Image;
class SpriteLibrary;
class Runtime;
class TextLabel;
class Transform;
}  // namespace engine

namespace engine::gl {

// Draws the interface: root canvases by sorting order (those in camera mode first, then the
// overlays), each tree depth first so later siblings cover earlier ones; and the 3D text labels
// of the scene.
class UiRenderer {
public:
    bool Init(std::string* error);
    // Canvases into the bound framebuffer of width x height; returns the draw calls made.
    int RenderCanvases(Runtime& rt, int width, int height);
    // 3D labels seen through viewProj, with depth testing against the scene.
    int RenderTextMeshes(Runtime& rt, const Matrix4x4& viewProj);

private:
    void DrawTree(Transform* t, float pixelsPerUnit, float rootScale);
    void DrawGraphic(Graphic& g, float pixelsPerUnit, float rootScale);
    void DrawLabel(TextLabel& label, Color tint, float pixelsPerUnit, float rootScale);
    void Solid(const Vector3 corners[4], Color c);
    void Frame(const Vector3 corners[4], Color c, float thickness);
    void Pattern(const Vector3 corners[4], Color base, Color cells);
    void DrawIcon(Image& image, uint32_t codepoint, Color color, float pixelsPerUnit, float rootScale, Color tint);

    FontAtlas _atlas;
    const SpriteLibrary* _sprites = nullptr;
    QuadBatch _batch;
};

}  // namespace engine::gl
