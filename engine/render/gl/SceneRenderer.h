#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/render/ObjectPicture.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuMeshes.h"
#include "engine/render/gl/GpuTextures.h"
#include "engine/render/gl/ShadowMap.h"

namespace engine {
class Camera;
class Light;
class Renderer;
class Runtime;
}  // namespace engine

namespace engine::gl {

struct FrameStats {
    int drawCalls = 0;
    int cameras = 0;
    int lamps = 0;
};

// Draws a runtime's render state: every enabled camera by depth, each with its sky, the sun's
// shadow map, the lamps nearest the camera and every active renderer it can see.
class SceneRenderer {
public:
    // Called once per camera after its opaque pass, for what draws in the world besides
    // renderers (3D text labels).
    using WorldPass = std::function<void(Camera& camera, const Matrix4x4& viewProj)>;

    bool Init(std::string* error);
    // Into framebuffer target of width x height pixels.
    void Render(Runtime& rt, GLuint target, int width, int height, FrameStats& stats);
    void SetWorldPass(WorldPass pass) { _worldPass = std::move(pass); }
    // The parts alone through view, on the shot's backdrop, under a fixed key light from over the
    // camera's shoulder: no sky, fog, shadows or lamps, so a picture reads the same in any scene.
    void RenderParts(const std::vector<PicturePart>& parts, const PictureView& view, Color backdrop, GLuint target,
                     int width, int height);

private:
    struct Draw {
        Renderer* renderer;
        Matrix4x4 model;
        const GpuMeshes::Entry* mesh;
        float distance;
    };
    void Collect(Runtime& rt);
    void DrawCamera(Camera& cam, Light* sun, GLuint target, int width, int height, FrameStats& stats);
    // Drawn at the far plane after the opaque pass, so only pixels nothing covers are shaded.
    void DrawSky(const Matrix4x4& viewProj, Light* sun);
    // The sky's horizon colour, which the fog fades into.
    Vector3 Horizon() const;
    bool ShadowPass(Camera& cam, Light& sun, Matrix4x4& lightViewProj, FrameStats& stats);
    void SetLamps(Camera& cam);
    void DrawRenderer(const Draw& d, FrameStats& stats);
    // The lit program's uniforms that do not change between renderers of one view.
    void SetViewUniforms(const Matrix4x4& viewProj, Vector3 eye, Vector3 ambient, Vector3 sunDir, Vector3 sunColor);

    GlProgram _lit, _depth, _sky;
    GLuint _skyVao = 0;
    GpuMeshes _meshes;
    GpuTextures _textures;
    ShadowMap _shadow;
    WorldPass _worldPass;
    std::vector<Draw> _draws;
    std::vector<Light*> _lamps;
};

}  // namespace engine::gl
