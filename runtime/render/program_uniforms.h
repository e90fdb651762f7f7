#pragma once
// Uniform locations of the renderer's programs, looked up once after linking: a per-frame
// lookup by name is a string search in the driver for every value set.
#include "runtime/render/gl.h"

namespace tw {

struct SceneUniforms {
  GLint viewProjection = -1, lightViewProjection = -1, cameraPosition = -1;
  GLint lightDirection = -1, lightColor = -1, ambient = -1;
  GLint fogColor = -1, fogDensity = -1, fogStart = -1, lodBias = -1;
  GLint texture = -1, shadowMap = -1, shadows = -1, shadowTexel = -1;
  static SceneUniforms of(GLuint program);
};

struct DepthUniforms {
  GLint lightViewProjection = -1;
  static DepthUniforms of(GLuint program);
};

struct SkyUniforms {
  GLint inverseViewProjection = -1, cameraPosition = -1;
  GLint top = -1, horizon = -1, ground = -1, lightDirection = -1, lightColor = -1;
  static SkyUniforms of(GLuint program);
};

struct LineUniforms {
  GLint viewProjection = -1, alpha = -1;
  static LineUniforms of(GLuint program);
};

}  // namespace tw
