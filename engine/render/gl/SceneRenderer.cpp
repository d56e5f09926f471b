/*
 * Draws the active renderers through each camera into a framebuffer, or a list of parts alone as a
 * picture. Render gathers draws and lamps once a frame; each camera then runs the shadow pass,
 * opaque draws, sky, world callback and blended draws. What lit draws share sits in _camera, which
 * must be complete before the view's first DrawRenderer, since a program takes those values once
 * per view. Init must succeed first, and a GL context must be current.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/VideoPlayer.h"
#include "engine/render/gl/GlMath.h"
#include "engine/render/gl/SceneShaders.h"

namespace engine::gl {

namespace {
const int kColor = Shader::PropertyToID("_Color");
const int kEmission = Shader::PropertyToID("_EmissionColor");
const int kLightState = Shader::PropertyToID("_LightState");
const int kInteriorColor = Shader::PropertyToID("_InteriorColor");
const int kVolumeCount = Shader::PropertyToID("_VolumeCount");
const int kMinBounds = Shader::PropertyToID("_MinBoundsArr");
const int kMaxBounds = Shader::PropertyToID("_MaxBoundsArr");
const int kVolumeMatrices = Shader::PropertyToID("_VolumeMatrixArr");
const int kSkyTint = Shader::PropertyToID("_SkyTint");
const int kHorizon = Shader::PropertyToID("_HorizonColor");
const int kGround = Shader::PropertyToID("_GroundColor");

// Shadow maps of lights that follow the quality settings.
constexpr int kDefaultShadowStep = 1;

Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Planes come from the matrix rows: a point is inside when -w <= x <= w, and likewise for y and z,
// so row 3 plus or minus row i must give a value of at least 0.
struct Frustum {
    float planes[6][4];
    explicit Frustum(const Matrix4x4& vp) {
        const auto& m = vp.m;
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float* p = planes[i * 2 + s];
                float sign = s ? -1.0f : 1.0f;
                for (int k = 0; k < 4; ++k) p[k] = m[3][k] + sign * m[i][k];
                // Dividing by the normal's length turns the plane value into a true distance that
                // Sees can compare with a radius.
                float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (len > 0)
                    for (float& v : planes[i * 2 + s]) v /= len;
            }
    }
    // Rejects a sphere only when it lies wholly behind one plane: at distance -3 a radius of 2 is
    // out, 4 is kept. Near a corner a sphere outside may still pass, which costs a draw but loses
    // nothing visible.
    bool Sees(Vector3 c, float r) const {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
        return true;
    }
};

// The longest column is the largest stretch of a local axis: a scale of 1, 2, 5 gives 5, by which
// the bounding radius must grow.
float MaxScale(const Matrix4x4& m) {
    float best = 0;
    for (int j = 0; j < 3; ++j)
        best = std::max(best, std::sqrt(m.m[0][j] * m.m[0][j] + m.m[1][j] * m.m[1][j] + m.m[2][j] * m.m[2][j]));
    return best;
}

// Drawn after the opaque pass, blended, by the alpha of its colour.
bool SeeThrough(const Renderer& r) {
    Material* m = r.sharedMaterial();
    const MaterialPropertyBlock& block = r.propertyBlock();
    // The block's colour wins over the material's, in the same order as DrawRenderer picks it;
    // with neither, the draw counts as opaque.
    return (block.HasColor(kColor) ? block.GetColor(kColor).a : (m ? m->color().a : 1.0f)) < 0.999f;
}

// The light that plays the sun: the one the settings name, else the first directional light.
Light* FindSun(Runtime& rt) {
    Light* sun = RenderSettings::sun();
    if (sun && sun->isActiveAndEnabled()) return sun;
    if (sun) return nullptr;  // the named sun is switched off: no daylight
    for (Light* l : ComponentList<Light>::Active(rt))
        if (l->type == LightType::Directional) return l;
    return nullptr;
}
}  // namespace

bool SceneRenderer::Init(std::string* error) {
    if (!_litPrograms.Init(error)) return false;
    if (!_depth.Build(kDepthVertex, kDepthFragment, error)) return false;
    if (!_sky.Build(kSkyVertex, kSkyFragment, error)) return false;
    // The sky has no vertex buffers, but a core profile still wants a vertex array bound for the
    // draw call.
    glGenVertexArrays(1, &_skyVao);
    return true;
}

void SceneRenderer::Collect(Runtime& rt) {
    _draws.clear();
    for (Renderer* r : ComponentList<Renderer>::Active(rt)) {
        // The entry pointer stays valid while further meshes are added, because an unordered_map
        // does not move its elements. The distance is filled in per camera.
        _draws.push_back({r, r->drawMatrix(), &_meshes.Get(r->mesh), 0});
    }
}

void SceneRenderer::Render(Runtime& rt, GLuint target, int width, int height, FrameStats& stats) {
    // Swept before Collect, since the draws keep pointers to entries and freeing one afterwards
    // would leave them dangling.
    _meshes.Sweep();
    Collect(rt);
    std::vector<Camera*> cams = Camera::allCameras();
    // Lower depth is drawn first, so higher ones land on top; cameras of equal depth keep their
    // listed order.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    Light* sun = FindSun(rt);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glClearColor(0.05f, 0.06f, 0.08f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _lamps.clear();
    for (Light* l : ComponentList<Light>::Active(rt))
        if (l->type != LightType::Directional && l->intensity > 0) _lamps.push_back(l);
    for (Camera* cam : cams) {
        DrawCamera(*cam, sun, target, width, height, stats);
        ++stats.cameras;
    }
}

void SceneRenderer::DrawCamera(Camera& cam, Light* sun, GLuint target, int width, int height, FrameStats& stats) {
    const Rect r = cam.rect;
    // Both edges are rounded and the size is their difference, so adjoining views meet without gap
    // or overlap: at width 1001 two halves meet at 501 and are 501 and 500 wide.
    const int vx = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * width));
    const int vy = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * height));
    const int vw = static_cast<int>(std::lround(std::clamp(r.xMax(), 0.0f, 1.0f) * width)) - vx;
    const int vh = static_cast<int>(std::lround(std::clamp(r.yMax(), 0.0f, 1.0f) * height)) - vy;
    if (vw <= 0 || vh <= 0) return;
    Transform* ct = cam.transform();
    const Vector3 eye = ct->position();
    // The projection needs a near plane above zero and a far plane beyond it, whatever the camera
    // holds.
    const float nearPlane = std::max(cam.nearClipPlane, 0.01f);
    const float farPlane = std::max(cam.farClipPlane, nearPlane + 0.01f);
    const Matrix4x4 viewProj = Perspective(cam.fieldOfView, static_cast<float>(vw) / static_cast<float>(vh),
                                           nearPlane, farPlane) *
                               View(eye, ct->rotation());

    Matrix4x4 lightViewProj;
    bool shadows = sun && ShadowPass(cam, viewProj, *sun, lightViewProj, stats);

    // Target and viewport are set again because the shadow pass draws elsewhere.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor, so this keeps the depth clear inside
    // this camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    _camera.viewProj = viewProj;
    _camera.shadowViewProj = lightViewProj;
    _camera.ambient = Rgb(RenderSettings::ambientLight());
    _camera.eye = eye;
    // The near scene stays clear; only the last stretch before the far plane fades out.
    _camera.fogColor = Horizon();
    // A far plane of 1000 gives fog from 300 to 950, ending before geometry is clipped.
    _camera.fogStart = farPlane * 0.3f;
    _camera.fogEnd = farPlane * 0.95f;
    // Points towards the sun, against the light's forward; without a sun the direction is a filler
    // and the colour zero.
    _camera.sunDir = sun ? -sun->transform()->forward() : Vector3::up();
    _camera.sunColor = sun ? Rgb(sun->color) * sun->intensity : Vector3::zero();
    // The cast relies on LightShadows using the same numbers as LitVariant's shadowMode. When the
    // pass drew no map, 0 selects a variant without shadows.
    _camera.shadowMode = shadows ? static_cast<int>(sun->shadows) : 0;
    _camera.shadowDistance = QualitySettings::shadowDistance();
    _camera.shadowTexel = _shadow.size() > 0 ? 1.0f / static_cast<float>(_shadow.size()) : 0.0f;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadow.texture());
    // Unit 0 must be left active, because DrawRenderer binds its texture without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
    SetLamps(cam);
    stats.lamps = std::max(stats.lamps, _camera.lampCount);
    BeginView();

    const Frustum frustum(viewProj);
    std::vector<const Draw*> opaque, transparent;
    for (Draw& d : _draws) {
        Vector3 c = d.model.MultiplyPoint(d.mesh->center);
        const float r = d.mesh->radius * MaxScale(d.model);
        if (!frustum.Sees(c, r)) continue;
        d.distance = Vector3::Distance(c, eye);
        // Measured to the near side of the sphere: at distance 105 with radius 10, a limit of 100
        // still draws it.
        if (d.renderer->drawDistance > 0 && d.distance - r > d.renderer->drawDistance) continue;
        (SeeThrough(*d.renderer) ? transparent : opaque).push_back(&d);
    }
    // Near things first, so the depth test spares the shading of what they hide; the sky goes in
    // after them, only where nothing was drawn.
    std::sort(opaque.begin(), opaque.end(), [](const Draw* a, const Draw* b) { return a->distance < b->distance; });
    for (const Draw* d : opaque) DrawRenderer(*d, stats);
    SetCulling(0);  // the sky's triangle and the world's texts face either way
    DrawSky(viewProj, sun);
    ++stats.drawCalls;
    _currentLit = nullptr;
    if (_worldPass) _worldPass(cam, viewProj);
    // The sky and the world pass may leave another program current; without forgetting the last
    // lit one, UseLit would skip Use and draw with the wrong program. The stamps can stay, as
    // uniforms are kept in each program.
    _currentLit = nullptr;
    // Blending depends on order, so the farthest goes first.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Draw* a, const Draw* b) { return a->distance > b->distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones but write no depth, so they do not cut each
    // other out.
    glDepthMask(GL_FALSE);
    for (const Draw* d : transparent) DrawRenderer(*d, stats);
    // Must be restored here: depth clears obey this mask too, so the next camera would otherwise
    // keep old depth.
    glDepthMask(GL_TRUE);
    SetCulling(0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

// The stamp rises before any use, so even the first view differs from the zeroed _litStamps.
// Setting _culling to -1 makes the next SetCulling issue its calls whatever GL's state is.
void SceneRenderer::BeginView() {
    ++_cameraStamp;
    _currentLit = nullptr;
    _culling = -1;
}

void SceneRenderer::RenderParts(const std::vector<PicturePart>& parts, const PictureView& view, Color backdrop,
                                GLuint target, int width, int height) {
    _meshes.Sweep();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Starting afresh drops the last camera's values; a shadow mode and lamp count of 0 make
    // UseLit pick variants without either.
    _camera = CameraUniforms{};
    _camera.viewProj =
        Perspective(view.fieldOfView, static_cast<float>(width) / static_cast<float>(std::max(height, 1)),
                    view.nearPlane, view.farPlane) *
        View(view.eye, view.rotation);
    _camera.eye = view.eye;
    // The key light comes from above and a little to the camera's left, so the two sides of a
    // three-quarter view take different shades and the shape reads.
    _camera.sunDir = (view.rotation * Vector3{-0.5f, 0.9f, -0.6f}).normalized();
    _camera.sunColor = {0.75f, 0.74f, 0.7f};
    _camera.ambient = {0.42f, 0.43f, 0.46f};
    _camera.fogColor = Rgb(backdrop);
    // Puts the fog beyond all that can be drawn: a far plane of 100 gives 1000 to 2000.
    _camera.fogStart = view.farPlane * 10;
    _camera.fogEnd = view.farPlane * 20;
    BeginView();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    FrameStats stats;
    std::vector<Draw> transparent;
    for (const PicturePart& p : parts) {
        Draw d{const_cast<Renderer*>(p.renderer), p.model, &_meshes.Get(p.renderer->mesh), 0};
        // No distance is worked out here, so blended parts are drawn in the order the caller lists
        // them.
        if (SeeThrough(*d.renderer)) transparent.push_back(d);
        else DrawRenderer(d, stats);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Draw& d : transparent) DrawRenderer(d, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    SetCulling(0);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawSky(const Matrix4x4& viewProj, Light* sun) {
    Material* sky = RenderSettings::skybox();
    // Each colour falls back on its own, so a sky material may set just some of them.
    auto pick = [&](int id, Color fallback) { return sky && sky->HasColor(id) ? sky->GetColor(id) : fallback; };
    Color zenith = pick(kSkyTint, {0.32f, 0.52f, 0.82f, 1});
    Color horizon = pick(kHorizon, {0.72f, 0.8f, 0.88f, 1});
    Color ground = pick(kGround, {0.3f, 0.3f, 0.28f, 1});
    if (sky && !sky->HasColor(kSkyTint) && sky->HasColor(Shader::PropertyToID("_Tint"))) zenith = sky->GetColor("_Tint");
    // The sky lies at the far plane, the very depth the buffer was cleared to, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    _sky.Use();
    _sky.Set("uInvViewProj", Inverse(viewProj));
    _sky.Set("uZenith", Rgb(zenith));
    _sky.Set("uHorizon", Rgb(horizon));
    _sky.Set("uGround", Rgb(ground));
    _sky.Set("uSunDir", sun ? -sun->transform()->forward() : Vector3::up());
    _sky.Set("uSunColor", sun ? Rgb(sun->color) * sun->intensity : Vector3::zero());
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Uses the same property and fallback as DrawSky's horizon; change both together or distant fog
// will stand out against the sky.
Vector3 SceneRenderer::Horizon() const {
    Material* sky = RenderSettings::skybox();
    return Rgb(sky && sky->HasColor(kHorizon) ? sky->GetColor(kHorizon) : Color(0.72f, 0.8f, 0.88f, 1));
}

bool SceneRenderer::ShadowPass(Camera& cam, const Matrix4x4& viewProj, Light& sun, Matrix4x4& lightViewProj,
                               FrameStats& stats) {
    const float distance = QualitySettings::shadowDistance();
    // Returning before the map is touched leaves lightViewProj as it was; the caller then draws
    // unshadowed.
    if (sun.shadows == LightShadows::None || distance <= 0 || sun.intensity <= 0) return false;
    int step = static_cast<int>(sun.shadowResolution());
    if (step < 0) step = kDefaultShadowStep;
    // The map covers everything within the shadow distance of the camera, whichever way it looks.
    const float radius = distance;
    const Vector3 centre = cam.transform()->position();
    const Quaternion rot = sun.transform()->rotation();
    // The light's eye stands radius + 200 back from the centre. With a distance of 150 that is 350
    // back in a depth of 700, so the box reaches 350 either way and takes in casters up to 200
    // outside the radius.
    const float depth = 2 * radius + 400;
    lightViewProj = Orthographic(-radius, radius, -radius, radius, 0.1f, depth) *
                    View(centre - (rot * Vector3::forward()) * (radius + 200), rot);
    _shadow.Begin(ShadowMap::SizeForStep(step), sun.shadows == LightShadows::Soft);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, so a lit surface does not shadow itself.
    glPolygonOffset(1.5f, 2.0f);
    _depth.Use();
    _depth.Set("uViewProj", lightViewProj);
    _culling = -1;
    const Frustum view(viewProj);
    const Vector3 light = rot * Vector3::forward();
    // 1 with the sun overhead, 0 at the horizon and negative below it, where the floor of 0.2
    // further down takes over.
    const float sunHeight = -light.y;
    for (const Draw& d : _draws) {
        if (!d.renderer->castShadows) continue;
        Vector3 c = d.model.MultiplyPoint(d.mesh->center);
        const float r = d.mesh->radius * MaxScale(d.model);
        if (Vector3::Distance(c, centre) > radius + r) continue;
        // The shadow runs from the caster along the light, about its size over the sun's
        // height (a low sun's longer, up to ten times): a sphere round that stretch must be in view.
        const float reach = std::min(2 * r / std::max(sunHeight, 0.2f), radius);
        // With r = 1 and a sun height of 0.5 the reach is 4: a sphere of radius 3, centred 2 along
        // the light, spans from 1 before the caster's centre to 5 past it.
        if (!view.Sees(c + light * (reach * 0.5f), r + reach * 0.5f)) continue;
        _depth.Set("uModel", d.model);
        // The sun sees a closed surface's near side only, whatever the back faces would add.
        SetCulling(FrontFace(d, nullptr));
        glBindVertexArray(d.mesh->vao);
        glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += d.mesh->indexCount / 3;
    }
    SetCulling(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

void SceneRenderer::SetLamps(Camera& cam) {
    const Vector3 eye = cam.transform()->position();
    std::vector<std::pair<float, Light*>> near;
    // Ranked by distance to the edge of the lamp's range, not to the lamp: one 30 away with range
    // 25 scores 5 and beats one 10 away with range 2, which scores 8.
    for (Light* l : _lamps) near.emplace_back(Vector3::Distance(l->transform()->position(), eye) - l->range, l);
    const size_t count = std::min<size_t>(near.size(), kMaxLamps);
    // Only the lamps that will be used need ordering; the rest stay unsorted.
    std::partial_sort(near.begin(), near.begin() + static_cast<long>(count), near.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < count; ++i) {
        Light* l = near[i].second;
        Vector3 p = l->transform()->position(), d = l->transform()->forward();
        Vector3 c = Rgb(l->color) * l->intensity;
        float* pr = &_camera.lampPosRange[i * 4];
        pr[0] = p.x, pr[1] = p.y, pr[2] = p.z, pr[3] = std::max(l->range, 0.001f);
        float* col = &_camera.lampColor[i * 3];
        col[0] = c.x, col[1] = c.y, col[2] = c.z;
        float* dc = &_camera.lampDirCos[i * 4];
        dc[0] = d.x, dc[1] = d.y, dc[2] = d.z;
        // The cosine of half the cone angle, so 60 degrees gives about 0.866. Other lamps get -2,
        // below any cosine, so no direction falls outside it.
        dc[3] = l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * 3.14159265f / 180.0f) : -2.0f;
    }
    _camera.lampCount = static_cast<int>(count);
}

GlProgram& SceneRenderer::UseLit(LitVariant variant) {
    int slot = 0;
    GlProgram& p = _litPrograms.Get(variant, &slot);
    if (&p != _currentLit) {
        p.Use();
        _currentLit = &p;
    }
    // Stamped by the slot actually returned, so variants that fell back to the plain program share
    // one upload per view.
    if (_litStamps[slot] != _cameraStamp) {
        SetCameraUniforms(p);
        _litStamps[slot] = _cameraStamp;
    }
    return p;
}

// The program must already be current, since the glUniform calls write to whichever one is.
void SceneRenderer::SetCameraUniforms(GlProgram& p) {
    const CameraUniforms& c = _camera;
    p.Set("uViewProj", c.viewProj);
    p.Set("uShadowViewProj", c.shadowViewProj);
    p.Set("uAmbient", c.ambient);
    p.Set("uCameraPos", c.eye);
    p.Set("uFogColor", c.fogColor);
    p.Set("uFogStart", c.fogStart);
    p.Set("uFogEnd", c.fogEnd);
    p.Set("uSunDir", c.sunDir);
    p.Set("uSunColor", c.sunColor);
    p.Set("uShadowDistance", c.shadowDistance);
    p.Set("uShadowTexel", c.shadowTexel);
    p.Set("uTex", 0);
    p.Set("uShadowMap", 1);
    p.Set("uLampCount", c.lampCount);
    if (c.lampCount == 0) return;
    glUniform4fv(p.Location("uLampPosRange"), c.lampCount, c.lampPosRange);
    glUniform3fv(p.Location("uLampColor"), c.lampCount, c.lampColor);
    glUniform4fv(p.Location("uLampDirCos"), c.lampCount, c.lampDirCos);
}

void SceneRenderer::DrawRenderer(const Draw& d, FrameStats& stats) {
    Renderer* r = d.renderer;
    Material* m = r->sharedMaterial();
    const MaterialPropertyBlock& block = r->propertyBlock();
    Color color = block.HasColor(kColor) ? block.GetColor(kColor) : (m ? m->color() : Color::white());
    Color emission = block.HasColor(kEmission) ? block.GetColor(kEmission) : (m ? m->GetColor(kEmission) : Color());
    GLuint tex = _textures.For(m ? m->mainTexture() : nullptr);
    // A playing video replaces both the texture and the emission, even one set by the property
    // block.
    if (auto* video = r->GetComponent<VideoPlayer>(); video && video->isPlaying()) {
        tex = _textures.Video(video->time());
        emission = {0.4f, 0.4f, 0.4f, 1};
    }
    // Interior volumes light nothing while the interior light is off.
    int volumes = block.HasInt(kVolumeCount) ? std::clamp(block.GetInt(kVolumeCount), 0, kMaxVolumes) : 0;
    const Vector3 interior = volumes > 0 ? Rgb(block.GetColor(kInteriorColor)) * block.GetFloat(kLightState) : Vector3();
    std::vector<Vector4> lo, hi;
    std::vector<Matrix4x4> mats;
    if (volumes > 0 && (interior.x > 0 || interior.y > 0 || interior.z > 0)) {
        lo = block.GetVectorArray(kMinBounds);
        hi = block.GetVectorArray(kMaxBounds);
        mats = block.GetMatrixArray(kVolumeMatrices);
        // The shortest array decides: a count of 4 with 3 matrices gives 3. An empty one gives 0,
        // which selects the variant without volumes and keeps mats[0] from being read.
        volumes = std::min({volumes, static_cast<int>(lo.size()), static_cast<int>(hi.size()),
                            static_cast<int>(mats.size())});
    } else {
        volumes = 0;
    }
    GlProgram& p = UseLit({_camera.shadowMode, _camera.lampCount > 0, volumes > 0});
    p.Set("uModel", d.model);
    p.Set("uNormalMatrix", NormalMatrix(d.model));
    p.Set("uColor", color);
    p.Set("uEmission", Rgb(emission));
    if (volumes > 0) {
        float los[kMaxVolumes * 3], his[kMaxVolumes * 3];
        for (int i = 0; i < volumes; ++i) {
            los[i * 3] = lo[i].x, los[i * 3 + 1] = lo[i].y, los[i * 3 + 2] = lo[i].z;
            his[i * 3] = hi[i].x, his[i * 3 + 1] = hi[i].y, his[i * 3 + 2] = hi[i].z;
        }
        p.Set("uInterior", interior);
        p.Set("uVolumeCount", volumes);
        glUniform3fv(p.Location("uVolumeMin"), volumes, los);
        glUniform3fv(p.Location("uVolumeMax"), volumes, his);
        // GL_TRUE transposes on upload, because the matrices are stored row by row.
        glUniformMatrix4fv(p.Location("uVolumeMatrix"), volumes, GL_TRUE, &mats[0].m[0][0]);
    }
    SetCulling(FrontFace(d, &_camera.eye));
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += d.mesh->indexCount / 3;
}

int SceneRenderer::FrontFace(const Draw& d, const Vector3* eye) {
    if (d.mesh->closedFacing == 0) return 0;
    if (eye) {
        Matrix4x4 inv;
        // A model flattened to nothing along an axis has no inverse, so both sides are drawn.
        if (!Matrix4x4::InverseAffine(d.model, inv)) return 0;
        // The eye is taken into the mesh's own space, where the box is axis-aligned. From inside,
        // culling would remove the very faces in view.
        const Vector3 e = inv.MultiplyPoint(*eye), lo = d.mesh->boundsMin, hi = d.mesh->boundsMax;
        const float m = 0.05f * d.mesh->radius + 0.01f;  // the near plane's reach
        if (e.x > lo.x - m && e.y > lo.y - m && e.z > lo.z - m && e.x < hi.x + m && e.y < hi.y + m && e.z < hi.z + m)
            return 0;
    }
    const auto& m = d.model.m;
    // A negative determinant means the model mirrors the mesh and reverses its winding: a scale of
    // -1, 1, 1 turns an outward surface from GL_CW to GL_CCW.
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // The view mirrors z, so a face wound outward by the mesh's rule turns clockwise on screen.
    return (det > 0) == (d.mesh->closedFacing > 0) ? GL_CW : GL_CCW;
}

void SceneRenderer::SetCulling(int want) {
    if (want == _culling) return;
    if (want == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        // Enabled only from off or unknown; going from one winding to the other needs just the
        // glFrontFace call.
        if (_culling <= 0) glEnable(GL_CULL_FACE);
        glFrontFace(static_cast<GLenum>(want));
    }
    _culling = want;
}

}  // namespace engine::gl
