/*
 * Holds the GLSL bodies of the GL backend's programs and the version lines that go in front of
 * them. The depth pair fills the shadow map that the mesh pair samples; the sky, overlay and
 * stretch pairs draw the background, flat screen-space shapes and the scaled picture. Vertex
 * outputs meet fragment inputs by name, and C++ looks up uniforms by name, so a rename has to be
 * made on both sides.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace platform::glsl {

// The version line must come first in a shader, so defines go after this text. ES has no default
// fragment precision for float or sampler2DShadow, hence the extra lines.
const char* header(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

// The mesh program is built in variants (GlMeshPrograms): SHADOWS, TEXTURED
// and LIT are 0 or 1 before these bodies. A software renderer runs both
// sides of a uniform `if` for every pixel, so a feature switched off by a
// uniform still costs its texture reads; switched off at compile time it
// costs nothing.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
#if LIT
out vec3 v_normal;
#endif
#if TEXTURED
uniform vec4 u_uvTransform;
out vec2 v_uv;
#endif
#if SHADOWS
uniform mat4 u_shadowViewProj;
out vec4 v_shadowPos;
#endif
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
#if LIT
    // Normals of a rotated and scaled (not sheared) mesh: divide by the
    // squared axis scales instead of inverting the matrix per vertex.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    v_normal = m * (a_normal / max(s2, vec3(1e-8)));
#endif
#if TEXTURED
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
#endif
#if SHADOWS
    v_shadowPos = u_shadowViewProj * world;
#endif
    gl_Position = u_viewProj * world;
}
)";

// MAX_LIGHTS has to agree with kMaxLights. A light fades by the square of 1 - d*d/(range*range):
// at d = 5 and range 10 that is 0.75 squared, about 0.56. A colour w above 0.5 marks a cone, which
// reaches full strength a quarter of the way from its outer cosine to 1. sunShadow() averages four
// samples half a texel off centre, its bias growing from 0.0008 facing the sun to 0.004 edge-on;
// points beyond the map's sides or far end count as lit. Emission is added after lighting, and fog
// covers both.
const char* const kMeshFragment = R"(
const int MAX_LIGHTS = 8;
in vec3 v_worldPos;
layout(location = 0) out vec4 o_color;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform bool u_fogOn;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
uniform vec3 u_cameraPos;
#if TEXTURED
in vec2 v_uv;
uniform sampler2D u_mainTex;
#endif
#if LIT
in vec3 v_normal;
uniform vec3 u_ambient;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform int u_lightCount;
uniform vec4 u_lightPosRange[MAX_LIGHTS];
uniform vec4 u_lightColor[MAX_LIGHTS];
uniform vec4 u_lightDirCos[MAX_LIGHTS];
#endif
#if LIT && SHADOWS
in vec4 v_shadowPos;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;

float sunShadow(float ndl) {
    vec3 p = v_shadowPos.xyz / v_shadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.004, 0.0008, ndl);
    float lit = 0.0;
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * u_shadowTexel, p.z - bias));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, -0.5) * u_shadowTexel, p.z - bias));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * u_shadowTexel, p.z - bias));
    lit += texture(u_shadowMap, vec3(p.xy + vec2(0.5, 0.5) * u_shadowTexel, p.z - bias));
    return mix(1.0 - u_shadowStrength, 1.0, lit * 0.25);
}
#endif

void main() {
    vec4 base = u_color;
#if TEXTURED
    base *= texture(u_mainTex, v_uv);
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(v_normal);
    vec3 light = u_ambient;
    float ndl = max(dot(n, -u_sunDir), 0.0);
#if SHADOWS
    light += u_sunColor * ndl * sunShadow(ndl);
#else
    light += u_sunColor * ndl;
#endif
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= u_lightCount) break;
        vec3 toLight = u_lightPosRange[i].xyz - v_worldPos;
        float d = length(toLight);
        float range = u_lightPosRange[i].w;
        if (d >= range) continue;
        vec3 l = toLight / max(d, 1e-4);
        float fall = 1.0 - (d * d) / (range * range);
        float atten = fall * fall;
        if (u_lightColor[i].w > 0.5) {
            float c = dot(-l, u_lightDirCos[i].xyz);
            float outer = u_lightDirCos[i].w;
            atten *= clamp((c - outer) / max(1.0 - outer, 1e-3) * 4.0, 0.0, 1.0);
        }
        light += u_lightColor[i].rgb * atten * max(dot(n, l), 0.0);
    }
    rgb *= light;
#endif
    rgb += u_emission;
    if (u_fogOn) {
        float d = distance(v_worldPos, u_cameraPos);
        float f = clamp((u_fogRange.y - d) / max(u_fogRange.y - u_fogRange.x, 1e-4), 0.0, 1.0);
        rgb = mix(u_fogColor, rgb, f);
    }
    o_color = vec4(rgb, base.a);
}
)";

// Takes the model matrix from the same locations as the mesh shader, so one vertex array serves
// both passes.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
uniform mat4 u_viewProj;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    gl_Position = u_viewProj * (model * vec4(a_position, 1.0));
}
)";

// Empty because only depth is wanted, and the rasteriser writes that by itself.
const char* const kDepthFragment = R"(
void main() {
}
)";

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), so no vertex buffer is needed. Depth
// comes out as 1: over a buffer cleared to 1 the sky passes GL_LEQUAL but not GL_LESS. Taking far
// point minus near point gives a right ray for orthographic cameras too.
const char* const kSkyVertex = R"(
uniform mat4 u_invViewProj;
out vec3 v_dir;
void main() {
    // One triangle that covers the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = u_invViewProj * vec4(p, 1.0, 1.0);
    vec4 nearPoint = u_invViewProj * vec4(p, -1.0, 1.0);
    v_dir = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 v_dir;
layout(location = 0) out vec4 o_color;
uniform int u_mode;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_exponent;
uniform vec3 u_tint;
uniform samplerCube u_cube;
void main() {
    vec3 d = normalize(v_dir);
    if (u_mode == 1) {
        o_color = vec4(texture(u_cube, d).rgb * u_tint, 1.0);
        return;
    }
    vec3 c;
    if (d.y >= 0.0) c = mix(u_horizon, u_top, pow(d.y, 1.0 / max(u_exponent, 0.01)));
    else c = mix(u_horizon, u_bottom, sqrt(-d.y));
    o_color = vec4(c * u_tint, 1.0);
}
)";

// Positions share the units of u_screen, with the origin at the bottom left: on a 1280-wide screen
// x = 640 lands at clip 0.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// An alpha texture keeps its coverage in red; it becomes white with that alpha, so the vertex
// colour alone tints it.
const char* const kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_tex;
uniform bool u_alphaTexture;
void main() {
    vec4 t = texture(u_tex, v_uv);
    if (u_alphaTexture) t = vec4(1.0, 1.0, 1.0, t.r);
    o_color = t * v_color;
}
)";

// The corners get texture coordinates (0,0), (2,0) and (0,2); the part inside the screen spans
// exactly 0 to 1 on both axes.
const char* const kStretchVertex = R"(
out vec2 v_uv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Smoothing is left to the texture's own linear filter.
const char* const kStretchFragment = R"(
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_picture;
void main() {
    o_color = texture(u_picture, v_uv);
}
)";

}  // namespace platform::glsl
