#include "runtime/render/shaders.h"

#include <string>

namespace tw {
namespace {

// Per instance: model matrix (4..7), colour (8), emissive rgb + texture tile (9), flags (10).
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
uniform float uShadowTexel;
out vec3 vFromEye;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmissive;
out vec4 vLightSpace;
flat out float vUnlit;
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
  vEmissive = iEmissiveTile.rgb;
  vUnlit = iFlags.x;
  // The light's view is orthographic (w is 1). The slope-scaled bias against acne depends on the
  // surface's angle to the light only, so it is worked out here rather than per pixel.
  vLightSpace = uLightViewProjection * world;
  vec3 n = normalize(vNormal);
  float ndl = clamp(dot(n, -uLightDirection), 0.0, 1.0);
  vLightSpace.z -= 2.0 * uShadowTexel * (1.5 + 3.0 * sqrt(1.0 - ndl * ndl) / max(ndl, 0.2));
  gl_Position = uViewProjection * world;
}
)";

// Compiled twice: with TEXTURED defined for textured surfaces, and without for plain ones.
constexpr std::string_view kSceneFragment = R"(
in vec3 vFromEye;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmissive;
in vec4 vLightSpace;
flat in float vUnlit;
uniform vec3 uLightDirection;  // where the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;       // metres of clear air around the eye
uniform float uLodBias;        // a scaled-down scene samples as if at full size (road markings)
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
out vec4 fragColor;

float sunlight() {
  if (uShadows == 0) return 1.0;
  // Clip space to texture space; the depth already carries its bias (vertex stage).
  vec3 p = vLightSpace.xyz * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // The comparison sampler filters linearly: one tap is already a 2x2 percentage-closer blend.
  return texture(uShadowMap, p);
}

void main() {
#ifdef TEXTURED
  vec4 base = vColor * texture(uTexture, vUv, uLodBias);
#else
  // Untextured surfaces skip the texture fetch, a good share of a software rasteriser's pixel.
  vec4 base = vColor;
#endif
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 color;
  if (vUnlit > 0.5) {
    color = base.rgb;
  } else {
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Hemisphere ambient: the sky's light from above, a dimmer, warmer bounce from the ground.
    vec3 ambient = mix(uAmbient * vec3(0.60, 0.56, 0.50), uAmbient * 1.1, 0.5 + 0.5 * n.y);
    color = base.rgb * (ambient + uLightColor * diffuse * sunlight());
  }
  color += vEmissive;
  // Gentle fog: clear near the player, thickening toward the horizon; glowing parts shine
  // through it.
  float fog = 1.0 - exp(-uFogDensity * max(length(vFromEye) - uFogStart, 0.0));
  if (vUnlit > 0.5) fog *= 0.45;
  fragColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), base.a);
}
)";

constexpr std::string_view kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * iModel * vec4(aPosition, 1.0); }
)";

constexpr std::string_view kDepthFragment = R"(void main() {}
)";

// One triangle over the screen at the far plane; the fragment shader turns the pixel back
// into a view direction.
constexpr std::string_view kSkyVertex = R"(out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr std::string_view kSkyFragment = R"(in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  float h = dir.y;
  vec3 color = h >= 0.0 ? mix(uHorizon, uTop, pow(h, 0.6)) : mix(uHorizon, uGround, pow(-h, 0.4));
  float sun = max(dot(dir, -uLightDirection), 0.0);
  color += uLightColor * (pow(sun, 900.0) * 1.5 + pow(sun, 12.0) * 0.18);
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
