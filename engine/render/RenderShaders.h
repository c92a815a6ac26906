/*
 * Holds the shader text for banded or unlit meshes, their outlines and a background gradient. The
 * renderer draws opaque meshes with the toon pair, then draws the outlined ones again from the
 * same vertex arrays with the outline pair. The layout locations inside the strings repeat the
 * Attribute values by hand, so a slot changed in one place must change in the other.
 */
#pragma once
// GLSL ES 3.00 sources of the renderer's programs (internal to engine/render).

namespace eng::shaders {

// Attribute slots shared by every mesh program.
enum Attribute { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kOutlineNormal = 4 };

// #version has to stay on the string's first line, as GLSL ES 3.00 demands. Normals leave here at
// whatever length the matrix gives them, because interpolation changes it anyway and the fragment
// stage normalizes. Merged batches pass an identity uModel.
inline constexpr const char* kToonVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
// The texture coordinates ride in the fourth components of the position and normal: three
// interpolated slots, not four (a software rasterizer keeps every slot of every triangle it bins).
out vec4 vWorldPosU;  // world position, u
out vec4 vNormalV;    // normal, v
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosU = vec4(world.xyz, aUv.x);
    vNormalV = vec4(uNormalMatrix * aNormal, aUv.y);
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Unlit returns before any lighting, so shade, ambient, rim and gloss do not touch it. With three
// or more bands, two half steps add up: at softness 0.05, ndl -0.3 gives lit 0, 0.1 gives 0.5 and
// 0.5 gives 1. The 0.001 floor keeps the smoothstep edges apart, since equal edges are undefined.
// Back faces flip their normal so that double-sided materials are lit from the side being seen.
inline constexpr const char* kToonFragment = R"(#version 300 es
precision highp float;
in vec4 vWorldPosU;
in vec4 vNormalV;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uUnlit;
uniform int uBands;
uniform float uSoftness;
uniform vec3 uShadeColor;
uniform vec3 uAmbient;
uniform vec3 uLightDir;     // towards the light, unit
uniform vec3 uLightColor;
uniform vec3 uCameraPos;
uniform vec3 uRimColor;
uniform float uRimStrength;
uniform float uRimWidth;
uniform float uGloss;
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uUseTexture == 1) base *= texture(uTexture, vec2(vWorldPosU.w, vNormalV.w));
    if (uUnlit == 1) {
        fragColor = vec4(base.rgb + uEmission, base.a);
        return;
    }
    vec3 n = normalize(vNormalV.xyz);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPosU.xyz);
    float ndl = dot(n, uLightDir);
    float s = max(uSoftness, 0.001);
    float lit;
    if (uBands >= 3)
        lit = 0.5 * smoothstep(-0.15 - s, -0.15 + s, ndl) + 0.5 * smoothstep(0.35 - s, 0.35 + s, ndl);
    else
        lit = smoothstep(0.05 - s, 0.05 + s, ndl);
    vec3 shade = uShadeColor + uAmbient;
    vec3 color = base.rgb * mix(shade, uLightColor, lit);
    // Rim: a soft bright edge, stronger on the lit side.
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = smoothstep(1.0 - uRimWidth, 1.0 - uRimWidth + 0.12, edge) * mix(0.45, 1.0, lit);
    color = mix(color, uRimColor, clamp(rim * uRimStrength, 0.0, 1.0));
    // Gloss: one soft highlight band.
    if (uGloss > 0.0) {
        vec3 h = normalize(uLightDir + v);
        float shine = smoothstep(0.90, 0.95, dot(n, h));
        color = mix(color, vec3(1.0), shine * uGloss * 0.7);
    }
    fragColor = vec4(color + uEmission, base.a);
}
)";

// The offset is added in world space, so a perspective view thins the line with distance. For a
// single mesh the renderer passes uWidth as the material's fraction times the mesh's size: 0.02 of
// a size of 3 gives 0.06 units. When baked, uWidth and uNormalMatrix are not used.
inline constexpr const char* kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec3 aOutlineNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uWidth;   // world units
uniform int uBaked;     // 1: merged geometry, aOutlineNormal already is the world offset
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 offset = uBaked == 1 ? aOutlineNormal : normalize(uNormalMatrix * aOutlineNormal) * uWidth;
    gl_Position = uViewProj * vec4(world.xyz + offset, 1.0);
}
)";

inline constexpr const char* kOutlineFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() { fragColor = uOutlineColor; }
)";

// A full-screen triangle with a vertical gradient (no vertex buffer: positions from gl_VertexID).
inline constexpr const char* kGradientVertex = R"(#version 300 es
out float vT;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vT = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The cubic eases both ends of the blend: a quarter of the way up gives 0.156 instead of 0.25,
// while the middle stays at 0.5.
inline constexpr const char* kGradientFragment = R"(#version 300 es
precision highp float;
in float vT;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    float t = clamp(vT, 0.0, 1.0);
    t = t * t * (3.0 - 2.0 * t);
    fragColor = mix(uBottom, uTop, t);
}
)";

}  // namespace eng::shaders
