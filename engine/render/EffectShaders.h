/*
 * Shaders that project world-space vertices and multiply vertex colour by an optional texture.
 */
#pragma once
// GLSL ES 3.00 sources of the effects pass (internal to engine/render).

namespace eng::shaders {

// Locations must match the attribute slots EnsureGpu enables. The version directive has to open
// the string, so no newline may precede it.
inline constexpr const char* kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kEffectFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uUseTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uUseTexture == 1) c *= texture(uTexture, vUv);
    if (c.a < 0.003) discard;
    fragColor = c;
}
)";

}  // namespace eng::shaders
