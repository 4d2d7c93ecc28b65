// The renderer's shader sources and how they are built into programs.

#include "engine/window/GlShaders.h"

#include <epoxy/gl.h>

namespace engine::gl_shaders {

namespace {

// Gives the share of a surface's own colour that survives: 1 is clear, 0 is all fog. With linear
// fog from 10 to 50 and an offset of 5, a point 35 away counts as 30, so (50 - 30) / 40 leaves
// half. An end at or before the start becomes a hard step at the start instead of a division by
// zero, and a mode outside 1 to 3 leaves the picture clear.
constexpr const char* kFogFunction = R"(
uniform int uFogMode;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // start, end, density
uniform float uFogOffset;  // the fog keeps this much further off
float FogVisibility(float d) {
    d = max(d - uFogOffset, 0.0);
    if (uFogMode == 1) {
        float span = uFogParams.y - uFogParams.x;
        if (span <= 0.0) return d < uFogParams.x ? 1.0 : 0.0;
        return clamp((uFogParams.y - d) / span, 0.0, 1.0);
    }
    if (uFogMode == 2) return clamp(exp(-uFogParams.z * d), 0.0, 1.0);
    if (uFogMode == 3) { float k = uFogParams.z * d; return clamp(exp(-k * k), 0.0, 1.0); }
    return 1.0;
}
)";

// Returns a shader the caller must delete, or 0 with nothing left behind. The error text is
// written on failure alone, so a caller's earlier message survives a success.
unsigned Compile(GLenum type, const std::string& source, std::string* error) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    // One null-terminated string, hence no length array. GL copies the text during the call, so
    // the source need not outlive it.
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        if (error) *error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Goes after its defines and before the main that calls PlaceMeshVertex. The joint matrices are
// summed by weight and w is dropped without a division, so the weights must add up to 1: a sum of
// 0.5 would pull the point halfway to the world origin. Joint numbers index the array unchecked
// and must stay below MAX_JOINTS. A normal of zero length becomes straight up, since dividing by
// its length would spread NaN through the lighting.
const char* const kMeshPlacement = R"(
layout(location = 0) in vec3 aMeshPosition;  // the mesh's own space
layout(location = 1) in vec3 aMeshNormal;
#ifdef SKINNED
layout(location = 6) in vec4 aJoints;
layout(location = 7) in vec4 aWeights;
uniform mat4 uJoints[MAX_JOINTS];
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
void PlaceMeshVertex(out vec3 position, out vec3 normal) {
#ifdef SKINNED
    mat4 m = uJoints[int(aJoints.x)] * aWeights.x + uJoints[int(aJoints.y)] * aWeights.y +
             uJoints[int(aJoints.z)] * aWeights.z + uJoints[int(aJoints.w)] * aWeights.w;
    position = (m * vec4(aMeshPosition, 1.0)).xyz;
    normal = mat3(m) * aMeshNormal;
#else
    position = (uModel * vec4(aMeshPosition, 1.0)).xyz;
    normal = uNormalMatrix * aMeshNormal;
#endif
    float len = length(normal);
    normal = len > 0.0 ? normal / len : vec3(0.0, 1.0, 0.0);
}
)";

// Under MESH, locals take the names of the missing attributes, so one body serves both kinds of
// vertex; kMeshPlacement must then stand ahead of this text. Emission and shadow reception become
// uniforms there, the same for a whole draw. The shadow point is scaled from -1..1 to 0..1 without
// dividing by w, which holds only while the sun's matrix is orthographic. Flat outputs take their
// value from one vertex of each triangle, so its three vertices should agree.
const char* const kLitVertex = R"(
#ifdef MESH
layout(location = 2) in vec4 aVertexColor;
layout(location = 4) in vec2 aUv;
uniform vec4 uTint;
uniform vec3 uEmission;
uniform float uReceivesShadow;
#else
layout(location = 0) in vec3 aPosition;  // world space
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aEmission;
layout(location = 4) in vec2 aUv;
layout(location = 5) in float aReceivesShadow;
#endif
uniform mat4 uViewProjection;
out vec3 vPosition;
out vec2 vUv;
out vec3 vNormal;
// A surface has one colour, so there is nothing to interpolate.
flat out vec4 vColor;
flat out vec3 vEmission;
#ifdef SHADOWS
uniform mat4 uShadowViewProjection;
uniform float uShadowNormalOffset;  // world units
out vec3 vShadow;  // the point in the shadow map: texture coordinates and depth
#endif
void main() {
#ifdef MESH
    vec3 aPosition, aNormal;
    PlaceMeshVertex(aPosition, aNormal);
    vec4 aColor = uTint * aVertexColor;
    vec3 aEmission = uEmission;
    float aReceivesShadow = uReceivesShadow;
#endif
    vPosition = aPosition;
    vNormal = aNormal;
    vColor = aColor;
    vEmission = aEmission;
    vUv = aUv;
#ifdef SHADOWS
    // Looked up a little off the surface, so a surface does not shadow itself in stripes.
    vec4 s = uShadowViewProjection * vec4(aPosition + aNormal * uShadowNormalOffset, 1.0);
    // A surface that takes no shadows looks up in front of everything.
    vShadow = aReceivesShadow > 0.5 ? s.xyz * 0.5 + 0.5 : vec3(0.5, 0.5, -1.0);
#endif
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Complete with its version line, so it goes to Link as it stands; WithDefines would add a second
// one, which GLSL rejects.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;  // world space
uniform mat4 uShadowViewProjection;
void main() {
    gl_Position = uShadowViewProjection * vec4(aPosition, 1.0);
}
)";

// Places vertices by the same function as the lit variants, so a caster's depth matches the
// surface that is drawn. The normal is worked out only because that function returns it.
const char* const kShadowMeshVertex = R"(
uniform mat4 uShadowViewProjection;
void main() {
    vec3 position, normal;
    PlaceMeshVertex(position, normal);
    gl_Position = uShadowViewProjection * vec4(position, 1.0);
}
)";

// Empty because the depth is written without it. It takes no inputs, so it links with either
// shadow vertex shader.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Needs WithFog for FogVisibility, and POINT_LIGHTS defined even when it is 0, because GLSL does
// not read an unknown name in #if as zero. Ambient, sun and point light add up before multiplying
// the base colour; highlight and emission come on top. The wrapped sun still gives 0.25 / 1.25 =
// 0.2 at a right angle and ends at a cosine of -0.25. Point light falls off squared: a quarter is
// left at half its range, which must be above zero. Blend 3 outputs premultiplied colour, fog
// included, while 2 outputs straight alpha, so they need different blend functions.
const char* const kLitFragment = R"(
in vec3 vPosition;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
// POINT_LIGHTS is fixed per shader variant, so the loop below unrolls: a loop over a uniform
// count costs a software rasteriser more than the lighting itself.
#if POINT_LIGHTS > 0
uniform vec4 uPointPosition[POINT_LIGHTS];  // xyz, range
uniform vec3 uPointColor[POINT_LIGHTS];
uniform vec4 uPointSpot[POINT_LIGHTS];      // direction, cosine of the half cone (-1 for a point light)
#endif
uniform int uBlend;              // 0 opaque, 1 cutout, 2 fade, 3 transparent
uniform float uCutoff;
uniform vec3 uDissolve;  // on, cut height, noise strength
out vec4 fragColor;
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowFade;   // distances from the eye where shadows start and end fading out
// One filtered comparison: a soft two-by-two edge at the cost of a single look-up, which is what a
// software rasteriser can afford on every pixel.
float SunVisibility(float distance) {
    float lit = texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0)));
    return mix(lit, 1.0, smoothstep(uShadowFade.x, uShadowFade.y, distance));
}
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
#ifdef CUTOUT
    // Only the cutout variant may discard: a shader that can discard loses early depth testing.
    if (base.a < uCutoff) discard;
    if (uDissolve.x > 0.5) {
        // Blocky noise along the cut line; a glowing band just below it.
        float noise = fract(sin(dot(floor(vPosition * 10.0), vec3(12.9898, 78.233, 37.719))) * 43758.5453) - 0.5;
        float cut = uDissolve.y + noise * uDissolve.z;
        if (vPosition.y > cut) discard;
        if (vPosition.y > cut - 0.06) {
            fragColor = vec4(1.0, 0.55, 0.15, 1.0);
            return;
        }
    }
#endif
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vPosition;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-4);
    // A sky-to-ground tilt in the ambient keeps unlit sides from going flat.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y);
    vec3 specular = vec3(0.0);
    vec3 l = -uSunDirection;
    float ndl = dot(n, l);
#ifdef SHADOWS
    vec3 sun = uSunColor * SunVisibility(distance);
#else
    vec3 sun = uSunColor;
#endif
    // Wrapped diffuse: softer terminator, brighter look.
    light += sun * clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
    // A small highlight, the 32nd power by squaring (pow costs a software rasteriser dearly).
    float h = max(dot(n, normalize(l + v)), 0.0) * step(0.0, ndl);
    h *= h; h *= h; h *= h; h *= h; h *= h;
    specular += sun * h * 0.18;
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 d = uPointPosition[i].xyz - vPosition;
        float dist = length(d);
        vec3 pl = d / max(dist, 1e-4);
        float fall = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
        float cone = 1.0;
        if (uPointSpot[i].w > -1.0) {
            float c = dot(-pl, uPointSpot[i].xyz);
            cone = smoothstep(uPointSpot[i].w, mix(uPointSpot[i].w, 1.0, 0.25), c);
        }
        light += uPointColor[i] * max(dot(n, pl), 0.0) * fall * fall * cone;
    }
#endif
    vec3 lit = base.rgb * light;
    float alpha = base.a;
    vec3 rgb;
    float visibility = FogVisibility(distance);
    if (uBlend == 3) {
        // Premultiplied: glass keeps its highlights however clear it is.
        rgb = lit * alpha + specular + vEmission;
        rgb = mix(uFogColor * alpha, rgb, visibility);
    } else {
        rgb = mix(uFogColor, lit + specular + vEmission, visibility);
    }
    fragColor = vec4(rgb, uBlend >= 2 ? alpha : 1.0);
}
)";

// Spreads a quad around the particle's centre along uRight and uUp. Corners run to 0.5 either way
// for the fragment shader's disc to fit, so the size in w is the full width, not a radius.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uEye;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vec3 p = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;
    vCorner = aCorner;
    vColor = iColor;
    vDistance = length(p - uEye);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Doubling the corner's length puts r at 1 in the middle of an edge and about 1.41 at a corner, so
// the quad's corners vanish and a disc remains. It is solid up to 0.55 and down to half alpha at
// 0.775. Needs WithFog.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
out vec4 fragColor;
void main() {
    float r = length(vCorner) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (a <= 0.003) discard;
    fragColor = vec4(mix(uFogColor, vColor.rgb, FogVisibility(vDistance)), a);
}
)";

// Positions arrive already laid out in world space; nothing here turns a label towards the eye.
const char* const kLabelVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDistance = length(aPosition - uEye);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The atlas's red channel is the glyph's coverage and scales alpha only: 0.4 under a colour alpha
// of 0.5 gives 0.2. Needs WithFog.
const char* const kLabelFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float a = vColor.a * texture(uAtlas, vUv).r;
    if (a <= 0.003) discard;
    fragColor = vec4(mix(uFogColor, vColor.rgb, FogVisibility(vDistance)), a);
}
)";

// Maps pixels to clip space: on a screen 1280 wide, x of 0, 640 and 1280 become -1, 0 and 1. Y
// grows upwards in both, so nothing is flipped.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vRadius = aRadius;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Text and shapes share this program, so a shape's atlas coordinates must point at full coverage.
// With a radius, d is the distance to the rounded outline, negative inside. For half sizes 50 and
// 20 and radius 8, the point (50, 0) gives q = (8, -12), d = 0 and half alpha; one pixel further
// in is fully opaque. The edge is one unit wide, so shape and radius must be in drawable pixels.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;   // position from the shape's centre, half its size
in float vRadius;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float a = texture(uAtlas, vUv).r;
    if (vRadius > 0.0) {
        vec2 q = abs(vShape.xy) - (vShape.zw - vRadius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// GLSL wants the version line first, so the source must not bring its own. The defines can hold
// whole declarations too, as long as each name is defined before the text that tests it.
std::string WithDefines(const char* source, const char* defines) {
    return std::string("#version 330 core\n") + defines + source;
}

// The fog function stands between the defines and the body because GLSL needs it declared before
// its use. Uniforms belong to a program, so the fog values must be set on each program built this
// way.
std::string WithFog(const char* fragment, const char* defines) {
    return std::string("#version 330 core\n") + defines + kFogFunction + fragment;
}

// The caller owns the returned program. The vertex source is compiled first, so when both are
// broken the error tells of that one.
unsigned Link(const std::string& vertex, const std::string& fragment, std::string* error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; it goes when the program does. Doing so before
    // the status check covers success and failure alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // A failed link still leaves a program object, which must be deleted once its log has been
    // read.
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof(log), nullptr, log);
        if (error) *error = std::string("shaders do not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine::gl_shaders
