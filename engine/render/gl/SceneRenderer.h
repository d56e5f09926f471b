#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/render/ObjectPicture.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuMeshes.h"
#include "engine/render/gl/GpuTextures.h"
#include "engine/render/gl/LitPrograms.h"
#include "engine/render/gl/SceneShaders.h"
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
    long triangles = 0;  // of the scene's draws, shadow pass included
    int cameras = 0;
    int lamps = 0;  // the most lamps any camera's draws took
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
    // Casters whose shadow cannot reach the view (viewProj) are left out.
    bool ShadowPass(Camera& cam, const Matrix4x4& viewProj, Light& sun, Matrix4x4& lightViewProj, FrameStats& stats);
    void SetLamps(Camera& cam);
    // Makes the variant current, giving it this camera's uniforms the first time it is used for it.
    GlProgram& UseLit(LitVariant variant);
    // Starts a view: the lit programs take _camera's uniforms again as each is first used.
    void BeginView();
    void SetCameraUniforms(GlProgram& p);
    void DrawRenderer(const Draw& d, FrameStats& stats);
    // The front face of a closed surface, whose back faces can be left out, or 0 to draw both:
    // for an open surface, or one whose box holds the eye (when an eye is given).
    static int FrontFace(const Draw& d, const Vector3* eye);
    // 0 turns culling off; tracks the state so that a run of like draws sets it once.
    void SetCulling(int frontFace);

    // What every lit draw of the camera being drawn shares.
    struct CameraUniforms {
        Matrix4x4 viewProj, shadowViewProj;
        Vector3 ambient, eye, fogColor, sunDir, sunColor;
        float fogStart = 0, fogEnd = 0, shadowDistance = 0, shadowTexel = 0;
        int shadowMode = 0, lampCount = 0;
        float lampPosRange[kMaxLamps * 4] = {}, lampColor[kMaxLamps * 3] = {}, lampDirCos[kMaxLamps * 4] = {};
    };

    LitPrograms _litPrograms;
    CameraUniforms _camera;
    // Cameras drawn so far; a variant whose stamp differs has not yet got this camera's uniforms.
    int _cameraStamp = 0;
    std::array<int, LitPrograms::kCount> _litStamps{};
    GlProgram* _currentLit = nullptr;
    int _culling = -1;  // 0 off, else the front face last set; -1 not known
    GlProgram _depth, _sky;
    GLuint _skyVao = 0;
    GpuMeshes _meshes;
    GpuTextures _textures;
    ShadowMap _shadow;
    WorldPass _worldPass;
    std::vector<Draw> _draws;
    std::vector<Light*> _lamps;
};

}  // namespace engine::gl
