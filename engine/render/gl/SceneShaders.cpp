/*
 * Holds the GLSL 3.30 text for three passes: depth, lit surfaces and sky. The strings are plain
 * data, and nothing here compiles or links them. The depth pass fills the map that SunShadow later
 * compares with vShadow, so both must place a vertex with the same sun matrix. The lit stage sums
 * ambient, sun, lamp and interior light, multiplies it by the base colour, adds emission and fades
 * the result into fog.
 */
#include "engine/render/gl/SceneShaders.h"

#include <string>

namespace engine::gl {

// The world position is worked out once and feeds the lighting, the shadow lookup and the view
// alike. The mat3 cast drops any translation, and the normal's length doesn't matter here because
// the fragment stage normalises it after interpolation.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    vShadow = uShadowViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// The shadow filter, the lamp loop and the interior volumes are compiled in only where a draw
// uses them: a software rasteriser runs both sides of a branch for every pixel, so a branch on a
// uniform costs what the code inside it costs.
const char* const kLitFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec3 uSunDir;     // towards the sun
uniform vec3 uSunColor;   // colour times intensity; black without a sun
uniform vec3 uCameraPos;
uniform vec3 uFogColor;       // the sky's horizon, so far things fade into it
uniform float uFogStart;      // where the fade starts
uniform float uFogEnd;        // where it is complete
#if SHADOW_MODE > 0
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowDistance;

float SunShadow(float ndotl, float dist) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (dist > uShadowDistance || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float ref = p.z - max(0.0025 * (1.0 - ndotl), 0.0008);
#if SHADOW_MODE == 1
    return texture(uShadowMap, vec3(p.xy, ref));
#else
    // Four filtered taps a texel apart on the diagonals: each compares a 2x2 block, so together
    // they soften the edge over four texels.
    float o = uShadowTexel;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o, -o), ref)) + texture(uShadowMap, vec3(p.xy + vec2(o, -o), ref)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-o, o), ref)) + texture(uShadowMap, vec3(p.xy + vec2(o, o), ref)));
#endif
}
#endif
#if LAMPS
uniform int uLampCount;
uniform vec4 uLampPosRange[8];
uniform vec3 uLampColor[8];
uniform vec4 uLampDirCos[8];  // spot axis and cosine of the half angle; w < -1 for a point lamp
#endif
#if VOLUMES
uniform int uVolumeCount;
uniform mat4 uVolumeMatrix[8];
uniform vec3 uVolumeMin[8];
uniform vec3 uVolumeMax[8];
uniform vec3 uInterior;       // interior colour while the interior light is on
#endif

void main() {
    vec4 base = uColor * texture(uTex, vUv);
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    float ndotl = max(dot(n, uSunDir), 0.0);
    float dist = distance(vWorld, uCameraPos);
#if SHADOW_MODE > 0
    light += uSunColor * ndotl * SunShadow(ndotl, dist);
#else
    light += uSunColor * ndotl;
#endif
#if LAMPS
    for (int i = 0; i < uLampCount; ++i) {
        vec3 d = uLampPosRange[i].xyz - vWorld;
        float dl = length(d);
        float range = uLampPosRange[i].w;
        vec3 l = d / max(dl, 1e-4);
        float fall = max(1.0 - (dl * dl) / (range * range), 0.0);
        float att = fall * fall;
        if (uLampDirCos[i].w >= -1.0) {
            float c = dot(-l, uLampDirCos[i].xyz);
            att *= smoothstep(uLampDirCos[i].w, mix(uLampDirCos[i].w, 1.0, 0.2), c);
        }
        light += uLampColor[i] * att * max(dot(n, l), 0.0);
    }
#endif
#if VOLUMES
    for (int i = 0; i < uVolumeCount; ++i) {
        vec3 q = (uVolumeMatrix[i] * vec4(vWorld, 1.0)).xyz;
        if (all(greaterThanEqual(q, uVolumeMin[i])) && all(lessThanEqual(q, uVolumeMax[i]))) {
            light += uInterior;
            break;
        }
    }
#endif
    float fog = smoothstep(uFogStart, uFogEnd, dist);
    fragColor = vec4(mix(base.rgb * light + uEmission, uFogColor, fog), base.a);
}
)";

// GLSL wants #version ahead of everything but blanks and comments, so the body carries none, and
// the defines must precede the #if lines that test them. For example, (2, true, false) compiles
// four shadow taps and the lamp loop but no volume code; the volume uniforms then don't exist in
// that program. The body's arrays hold 8 entries and must stay in step with kMaxLamps and
// kMaxVolumes.
std::string LitFragmentSource(int shadowMode, bool lamps, bool volumes) {
    // The shadow bias grows as sunlight grazes the surface: ndotl 0.5 gives 0.00125, and from 0.68
    // upwards it stays at 0.0008.
    return "#version 330 core\n#define SHADOW_MODE " + std::to_string(shadowMode) + "\n#define LAMPS " +
           std::to_string(lamps ? 1 : 0) + "\n#define VOLUMES " + std::to_string(volumes ? 1 : 0) + "\n" +
           kLitFragmentBody;
}

// Position sits at location 0 as in kLitVertex, so the same vertex layout can feed both passes.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// An empty main is enough: depth is written without it, and there is no colour output.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the view; each pixel finds its world direction through the inverse
// projection and blends ground, horizon and zenith.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Subtracting the unprojected near point from the far one cancels the camera position and leaves a
// pure direction. Below the horizon the ground colour is complete at d.y = -1/6. The power of 400
// draws the tight sun disc and the power of 8 its wide glow.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uGround, min(-d.y * 6.0, 1.0));
    float s = max(dot(d, uSunDir), 0.0);
    c += uSunColor * (pow(s, 400.0) * 2.0 + pow(s, 8.0) * 0.15);
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace engine::gl
