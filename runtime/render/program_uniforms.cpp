/*
 * Looks up by name the uniform locations of the scene, depth, sky and line programs and returns
 * them as plain structs. Each lookup needs a program that has been linked, and the result holds
 * for that program only; linking it again calls for a new lookup.
 */
#include "runtime/render/program_uniforms.h"

namespace tw {

SceneUniforms SceneUniforms::of(GLuint p) {
  SceneUniforms u;
  // OpenGL returns -1 for a name that is not an active uniform, and setting location -1 is
  // silently ignored. A misspelt name therefore shows up as a value that never arrives, not as an
  // error.
  u.viewProjection = glGetUniformLocation(p, "uViewProjection");
  u.lightViewProjection = glGetUniformLocation(p, "uLightViewProjection");
  u.cameraPosition = glGetUniformLocation(p, "uCameraPosition");
  u.lightDirection = glGetUniformLocation(p, "uLightDirection");
  u.lightColor = glGetUniformLocation(p, "uLightColor");
  u.ambient = glGetUniformLocation(p, "uAmbient");
  u.fogColor = glGetUniformLocation(p, "uFogColor");
  u.fogDensity = glGetUniformLocation(p, "uFogDensity");
  u.fogStart = glGetUniformLocation(p, "uFogStart");
  u.lodBias = glGetUniformLocation(p, "uLodBias");
  u.texture = glGetUniformLocation(p, "uTexture");
  u.shadowMap = glGetUniformLocation(p, "uShadowMap");
  u.shadows = glGetUniformLocation(p, "uShadows");
  u.shadowTexel = glGetUniformLocation(p, "uShadowTexel");
  return u;
}

DepthUniforms DepthUniforms::of(GLuint p) { return {glGetUniformLocation(p, "uLightViewProjection")}; }

SkyUniforms SkyUniforms::of(GLuint p) {
  SkyUniforms u;
  u.inverseViewProjection = glGetUniformLocation(p, "uInverseViewProjection");
  u.cameraPosition = glGetUniformLocation(p, "uCameraPosition");
  u.top = glGetUniformLocation(p, "uTop");
  u.horizon = glGetUniformLocation(p, "uHorizon");
  u.ground = glGetUniformLocation(p, "uGround");
  u.lightDirection = glGetUniformLocation(p, "uLightDirection");
  u.lightColor = glGetUniformLocation(p, "uLightColor");
  return u;
}

LineUniforms LineUniforms::of(GLuint p) {
  // Filled by position, so the order must follow the declaration in LineUniforms; both are GLint,
  // and a swap would still compile.
  return {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uAlpha")};
}

}  // namespace tw
