#include "runtime/render/shaders.h"

#include <string>

namespace tw {
namespace {

// Per instance: model matrix (4..7), colour (8), emissive rgb + texture tile (9), flags (10).
//
// Mesa's software rasteriser reloads every uniform the fragment stage reads for each group of
// pixels it shades, one lane at a time, while a flat input is loaded once per block of pixels.
// So the fragment stage reads no uniform but its samplers: what is the same for a whole draw or
// a whole instance reaches it as a flat input, worked out here.
constexpr std::string_view kSceneVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUvAxes;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmissiveTile;
layout(location = 10) in vec4 iFlags;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // where the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;       // metres of clear air around the eye
uniform float uLodBias;        // a scaled-down scene samples as if at full size (road markings)
uniform int uShadows;
uniform float uShadowTexel;
out vec3 vFromEye;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLightSpace;
flat out vec4 vColor;
flat out vec4 vEmissiveUnlit;  // glow; w 1 where the surface is unlit
flat out vec3 vToLight;
flat out vec3 vLightColor;
flat out vec3 vAmbientBelow;
flat out vec3 vAmbientAbove;
flat out vec3 vFogColor;
// Fog density, clear metres, texture LOD bias, 1 where the shadow map is looked up.
flat out vec4 vFogLodShadows;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  // Models are rotation times scale, so the inverse transpose is the model divided by the
  // squared scale of each axis.
  vec3 scale2 = vec3(dot(iModel[0].xyz, iModel[0].xyz), dot(iModel[1].xyz, iModel[1].xyz),
                     dot(iModel[2].xyz, iModel[2].xyz));
  vNormal = mat3(iModel) * (aNormal / max(scale2, vec3(1e-10)));
  float tile = iEmissiveTile.w;
  if (tile > 0.0) {
    vec3 scale = sqrt(scale2);
    vUv = aUv * vec2(scale[int(aUvAxes.x)], scale[int(aUvAxes.y)]) / tile;
  } else {
    vUv = aUv;
  }
  // The offset from the eye interpolates exactly; the fog's distance does not (a road or the
  // ground is a few large triangles), so the fog itself is per fragment.
  vFromEye = world.xyz - uCameraPosition;
  vColor = iColor;
  vEmissiveUnlit = vec4(iEmissiveTile.rgb, iFlags.x);
  vToLight = -uLightDirection;
  vLightColor = uLightColor;
  // Hemisphere ambient: the sky's light from above, a dimmer, warmer bounce from the ground.
  vAmbientBelow = uAmbient * vec3(0.60, 0.56, 0.50);
  vAmbientAbove = uAmbient * 1.1;
  vFogColor = uFogColor;
  vFogLodShadows = vec4(uFogDensity, uFogStart, uLodBias, uShadows == 0 ? 0.0 : 1.0);
  // The light's view is orthographic (w is 1). The slope-scaled bias against acne depends on the
  // surface's angle to the light only, so it is worked out here rather than per pixel.
  vec4 lightSpace = uLightViewProjection * world;
  vec3 n = normalize(vNormal);
  float ndl = clamp(dot(n, -uLightDirection), 0.0, 1.0);
  lightSpace.z -= 2.0 * uShadowTexel * (1.5 + 3.0 * sqrt(1.0 - ndl * ndl) / max(ndl, 0.2));
  vLightSpace = lightSpace.xyz;
  gl_Position = uViewProjection * world;
}
)";

// Compiled twice: with TEXTURED defined for textured surfaces, and without for plain ones.
constexpr std::string_view kSceneFragment = R"(
in vec3 vFromEye;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLightSpace;
flat in vec4 vColor;
flat in vec4 vEmissiveUnlit;
flat in vec3 vToLight;
flat in vec3 vLightColor;
flat in vec3 vAmbientBelow;
flat in vec3 vAmbientAbove;
flat in vec3 vFogColor;
flat in vec4 vFogLodShadows;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float sunlight() {
  if (vFogLodShadows.w < 0.5) return 1.0;
  // Clip space to texture space; the depth already carries its bias (vertex stage).
  vec3 p = vLightSpace * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // The comparison sampler filters linearly: one tap is already a 2x2 percentage-closer blend.
  return texture(uShadowMap, p);
}

void main() {
#ifdef TEXTURED
  vec4 base = vColor * texture(uTexture, vUv, vFogLodShadows.z);
#else
  // Untextured surfaces skip the texture fetch, a good share of a software rasteriser's pixel.
  vec4 base = vColor;
#endif
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 color;
  bool unlit = vEmissiveUnlit.w > 0.5;
  if (unlit) {
    color = base.rgb;
  } else {
    float diffuse = max(dot(n, vToLight), 0.0);
    vec3 ambient = mix(vAmbientBelow, vAmbientAbove, 0.5 + 0.5 * n.y);
    color = base.rgb * (ambient + vLightColor * diffuse * sunlight());
  }
  color += vEmissiveUnlit.rgb;
  // Gentle fog: clear near the player, thickening toward the horizon; glowing parts shine
  // through it.
  float fog = 1.0 - exp(-vFogLodShadows.x * max(length(vFromEye) - vFogLodShadows.y, 0.0));
  if (unlit) fog *= 0.45;
  fragColor = vec4(mix(color, vFogColor, clamp(fog, 0.0, 1.0)), base.a);
}
)";

constexpr std::string_view kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * iModel * vec4(aPosition, 1.0); }
)";

constexpr std::string_view kDepthFragment = R"(void main() {}
)";

// One triangle over the screen at the far plane. The view ray is worked out per corner: the
// far-plane point is a linear function of the screen position, and so is that point minus the
// eye scaled by its w, whose direction is the ray's. Its colours reach the fragment stage as flat
// inputs (see the scene's shaders for why).
constexpr std::string_view kSkyVertex = R"(uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec3 vRay;
flat out vec3 vTop;
flat out vec3 vHorizon;
flat out vec3 vGround;
flat out vec3 vToLight;
flat out vec3 vLightColor;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = far.xyz - uCameraPosition * far.w;
  vTop = uTop;
  vHorizon = uHorizon;
  vGround = uGround;
  vToLight = -uLightDirection;
  vLightColor = uLightColor;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr std::string_view kSkyFragment = R"(in vec3 vRay;
flat in vec3 vTop;
flat in vec3 vHorizon;
flat in vec3 vGround;
flat in vec3 vToLight;
flat in vec3 vLightColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float h = dir.y;
  vec3 color = h >= 0.0 ? mix(vHorizon, vTop, pow(h, 0.6)) : mix(vHorizon, vGround, pow(-h, 0.4));
  float sun = max(dot(dir, vToLight), 0.0);
  color += vLightColor * (pow(sun, 900.0) * 1.5 + pow(sun, 12.0) * 0.18);
  fragColor = vec4(color, 1.0);
}
)";

// The scene target over the whole window: two triangles of one rectangle (a software rasteriser
// recognises that shape and fills it with its fast scanline path), one filtered fetch.
constexpr std::string_view kPresentVertex = R"(out vec2 vUv;
void main() {
  // Two triangles turning the same way. Taken from a table: with the corners worked out by
  // conditionals instead, Mesa's software rasteriser no longer took its rectangle path (measured).
  const vec2 corners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                  vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
  vec2 p = corners[gl_VertexID];
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr std::string_view kPresentFragment = R"(in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

// Overlay lines: a colour per vertex, scaled by the pass's strength; no light, no fog.
constexpr std::string_view kLineVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr std::string_view kLineFragment = R"(in vec4 vColor;
uniform float uAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * uAlpha); }
)";

RenderStatus compile(std::string_view program, GLenum kind, std::string_view source, GLuint& out) {
  GLuint s = glCreateShader(kind);
  const std::string_view preamble = glslPreamble();
  const char* texts[2] = {preamble.data(), source.data()};
  GLint lengths[2] = {static_cast<GLint>(preamble.size()), static_cast<GLint>(source.size())};
  glShaderSource(s, 2, texts, lengths);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    return RenderStatus::failed("compile " + std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                     " shader of '" + std::string(program) + "'",
                                 log);
  }
  out = s;
  return RenderStatus();
}

}  // namespace

std::string_view glslPreamble() {
#if defined(__EMSCRIPTEN__) || defined(TW_GLES)
  // WebGL2 / GLES 3.0 has no default float precision in fragment shaders and none for shadow
  // samplers; high precision keeps the shadow compare and fog the same as on the desktop.
  return "#version 300 es\n"
         "precision highp float;\n"
         "precision highp int;\n"
         "precision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
#else
  return "#version 330 core\n";
#endif
}

std::string_view ShaderSources::sceneVertex() { return kSceneVertex; }
std::string ShaderSources::sceneFragment(bool textured) {
  return std::string(textured ? "#define TEXTURED 1\n" : "") + std::string(kSceneFragment);
}
std::string_view ShaderSources::depthVertex() { return kDepthVertex; }
std::string_view ShaderSources::depthFragment() { return kDepthFragment; }
std::string_view ShaderSources::skyVertex() { return kSkyVertex; }
std::string_view ShaderSources::skyFragment() { return kSkyFragment; }
std::string_view ShaderSources::presentVertex() { return kPresentVertex; }
std::string_view ShaderSources::presentFragment() { return kPresentFragment; }
std::string_view ShaderSources::lineVertex() { return kLineVertex; }
std::string_view ShaderSources::lineFragment() { return kLineFragment; }

RenderStatus buildProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
                          gl::Program& out) {
  GLuint vs = 0, fs = 0;
  if (RenderStatus s = compile(name, GL_VERTEX_SHADER, vertex, vs); !s.ok()) return s;
  if (RenderStatus s = compile(name, GL_FRAGMENT_SHADER, fragment, fs); !s.ok()) {
    glDeleteShader(vs);
    return s;
  }
  gl::Program program(glCreateProgram());
  glAttachShader(program.get(), vs);
  glAttachShader(program.get(), fs);
  glLinkProgram(program.get());
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program.get(), sizeof log, nullptr, log);
    return RenderStatus::failed("link program '" + std::string(name) + "'", log);
  }
  out = std::move(program);
  return RenderStatus();
}

}  // namespace tw
