#pragma once
#include <GL/glew.h>

#include <string>

#include "engine/core/Matrix4x4.h"
#include "engine/render/gl/GpuTextures.h"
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
class Texture;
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
    // The part of t's subtree inside the mask on t, drawn in a batch of its own under a scissor.
    void DrawMasked(Transform* t, float pixelsPerUnit, float rootScale);
    // Draws what the batch holds and starts it again for the same canvas.
    void FlushBatch();
    void DrawGraphic(Graphic& g, float pixelsPerUnit, float rootScale);
    void DrawLabel(TextLabel& label, Color tint, float pixelsPerUnit, float rootScale);
    void Solid(const Vector3 corners[4], Color c);
    void Frame(const Vector3 corners[4], Color c, float thickness);
    void Pattern(const Vector3 corners[4], Color base, Color cells);
    // A texture's picture over the corners, in a draw of its own between two runs of the atlas.
    void DrawPicture(const Vector3 corners[4], const Texture& texture, Color paint);
    void DrawIcon(Image& image, uint32_t codepoint, Color color, float pixelsPerUnit, float rootScale, Color tint);

    FontAtlas _atlas;
    const SpriteLibrary* _sprites = nullptr;
    QuadBatch _batch;
    GpuTextures _pictures;
    // The canvas being drawn: its matrix, whether it is a screen overlay (whose world units are
    // pixels, so masks clip there), the scissor in force, and the draw calls made so far.
    Matrix4x4 _canvasMatrix;
    bool _overlay = false;
    bool _clipping = false;
    int _clip[4] = {0, 0, 0, 0};
    int _draws = 0;
};

}  // namespace engine::gl
