#include "runtime/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "runtime/core/world.h"
#include "runtime/render/camera.h"
#include "runtime/render/debug_lines.h"
#include "runtime/render/frustum.h"
#include "runtime/render/image_file.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_settings.h"
#include "runtime/render/shaders.h"

namespace tw {

// What the scene's Light and RenderSettings (or their defaults) say for this frame.
struct Renderer::Environment {
  Vec3 lightDirection = defaultSunDirection();
  Vec3 lightColor{1.0f, 0.96f, 0.88f};
  bool lightCastsShadows = true;
  RenderSettings settings;  // only its tuning fields are read
};

namespace {

void setUniform(GLuint program, const char* name, const Mat4& m) {
  glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, &m[0][0]);
}
void setUniform(GLuint program, const char* name, Vec3 v) { glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z); }
void setUniform(GLuint program, const char* name, float v) { glUniform1f(glGetUniformLocation(program, name), v); }
void setUniform(GLuint program, const char* name, int v) { glUniform1i(glGetUniformLocation(program, name), v); }

template <class T>
T* firstEnabled(const World& world) {
  for (T* c : world.componentsOfType<T>())
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace

Renderer::Renderer(World& world, RendererConfig config)
    : world_(world), config_(config), textures_(world.config().contentDir / "textures", world.log()) {}

Renderer::~Renderer() = default;

RendererResult Renderer::create(World& world, RendererConfig config) {
  std::unique_ptr<Renderer> r(new Renderer(world, config));
  RenderStatus status = r->init();
  if (!status.ok()) return {nullptr, std::move(status)};
  return {std::move(r), RenderStatus::success()};
}

RenderStatus Renderer::init() {
  if (RenderStatus s = buildProgram("scene", ShaderSources::sceneVertex(), ShaderSources::sceneFragment(), sceneProgram_);
      !s.ok())
    return s;
  if (RenderStatus s = buildProgram("shadow depth", ShaderSources::depthVertex(), ShaderSources::depthFragment(),
                                    depthProgram_);
      !s.ok())
    return s;
  if (RenderStatus s = buildProgram("sky", ShaderSources::skyVertex(), ShaderSources::skyFragment(), skyProgram_); !s.ok())
    return s;
  if (RenderStatus s = lines_.init(); !s.ok()) return s;
  const char* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  setQuality(config_.quality.value_or(defaultQualityFor(glRenderer ? glRenderer : "")));
  instanceBuffer_ = gl::makeBuffer();
  skyVao_ = gl::makeVertexArray();
  white_ = gl::makeTexture();
  const uint8_t white[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (GLenum e = glGetError(); e != GL_NO_ERROR)
    return RenderStatus::failure("set up renderer GL objects", "GL error " + std::to_string(e));
  return RenderStatus::success();
}

void Renderer::setQuality(GraphicsQuality q) {
  quality_ = q;
  shadowMapValid_ = false;
  profile_ = profileOf(q);
  const int size = config_.shadowMapSize > 0 ? std::min(profile_.shadowMapSize, config_.shadowMapSize) : 0;
  if (size > 0 && size != shadowMap_.size()) {
    if (RenderStatus s = shadowMap_.create(size); !s.ok())
      world_.log().warning("renderer: " + s.message() + "; drawing without shadows");
  }
}

Viewport Renderer::bindSceneTarget() {
  if (profile_.renderScale < 1.0f) {
    const Viewport scaled{std::max(1, static_cast<int>(static_cast<float>(viewport_.width) * profile_.renderScale)),
                          std::max(1, static_cast<int>(static_cast<float>(viewport_.height) * profile_.renderScale))};
    if (RenderStatus s = sceneTarget_.ensure(scaled); s.ok()) {
      glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.framebuffer());
      glViewport(0, 0, scaled.width, scaled.height);
      return scaled;
    } else {
      world_.log().warning("renderer: " + s.message() + "; drawing at full size");
      profile_.renderScale = 1.0f;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport_.width, viewport_.height);
  return viewport_;
}

void Renderer::setViewport(Viewport v) {
  viewport_ = v;
  if (auto* visibility = world_.system<VisibilitySystem>()) visibility->setViewport(v);
}

void Renderer::onRender(World& world) { render(world); }

void Renderer::render(World& world) {
  stats_ = {};
  Camera* camera = findMainCamera(world);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport_.width, viewport_.height);
  if (!camera) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }

  Environment env;
  if (auto* light = firstEnabled<Light>(world)) {
    env.lightDirection = light->direction();
    env.lightColor = Vec3(light->color) * light->intensity;
    env.lightCastsShadows = light->shadows;
  }
  if (auto* s = firstEnabled<RenderSettings>(world)) {
    RenderSettings& e = env.settings;
    e.ambientColor = s->ambientColor;
    e.fogColor = s->fogColor;
    e.fogDensity = s->fogDensity;
    e.skyTopColor = s->skyTopColor;
    e.skyHorizonColor = s->skyHorizonColor;
    e.skyGroundColor = s->skyGroundColor;
    e.shadows = s->shadows;
    e.shadowDistance = s->shadowDistance;
  }

  const Mat4 viewProjection = camera->viewProjection(viewport_.aspect());
  viewProjection_ = viewProjection;
  const bool castShadows = shadows() && env.settings.shadows && env.lightCastsShadows;
  Mat4 lightViewProjection(1.0f);
  // At a shadow interval above 1 the map (and the light's matrix it was drawn with) is kept for
  // that many frames: the static city's shadows stay exact, a moving tank's lags by a frame.
  const bool redrawShadows =
      castShadows && (!shadowMapValid_ || ++framesSinceShadows_ >= std::max(profile_.shadowInterval, 1));
  if (castShadows && !redrawShadows) lightViewProjection = lastLightViewProjection_;
  if (redrawShadows) {
    float d = env.settings.shadowDistance * profile_.shadowDistanceScale;
    const Transform& t = camera->transform();
    lightViewProjection = shadowMap_.fit(t.position() + t.forward() * (d * 0.5f), d * 0.6f, env.lightDirection);
  }
  collect(world, *camera, viewProjection, redrawShadows ? &lightViewProjection : nullptr);
  if (redrawShadows) {
    drawShadowPass(lightViewProjection);
    lastLightViewProjection_ = lightViewProjection;
    shadowMapValid_ = true;
    framesSinceShadows_ = 0;
  }
  if (!castShadows) shadowMapValid_ = false;

  bindSceneTarget();
  glClearColor(camera->clearColor.r, camera->clearColor.g, camera->clearColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(sceneProgram_.get());
  setUniform(sceneProgram_.get(), "uLightViewProjection", lightViewProjection);
  setUniform(sceneProgram_.get(), "uShadows", castShadows ? 1 : 0);
  drawScenePass(*camera, viewProjection, env);
  // Into the scene's own depth buffer, before a smaller scene target is scaled up.
  if (const auto* overlay = world.service<DebugLines>()) stats_.drawCalls += lines_.draw(*overlay, viewProjection);
  if (profile_.renderScale < 1.0f && sceneTarget_.ready()) sceneTarget_.blit(viewport_);
}

void Renderer::collect(World& world, const Camera& camera, const Mat4& viewProjection, const Mat4* lightViewProjection) {
  for (auto& [key, list] : opaque_) list.clear();
  for (auto& [key, list] : casters_) list.clear();
  transparent_.clear();
  const Frustum view = Frustum::fromViewProjection(viewProjection);
  const Frustum light = lightViewProjection ? Frustum::fromViewProjection(*lightViewProjection) : view;
  const Vec3 eye = camera.transform().position();
  // The visibility system has tested every renderer against this camera at this render step;
  // its verdict is reused instead of a second test (without it, the renderer tests itself).
  const bool visibilityRan = world.system<VisibilitySystem>() != nullptr;

  for (MeshRenderer* r : world.componentsOfType<MeshRenderer>()) {
    if (!r->enabled()) continue;
    const bool seen = visibilityRan ? r->isVisible() : view.intersects(r->worldBounds());
    if (!seen && !(lightViewProjection && r->castShadows)) {
      ++stats_.culled;
      continue;
    }
    const Mat4 model = r->transform().localToWorld();
    const Aabb bounds = r->localBounds().transformed(model);
    const bool casts = lightViewProjection && r->castShadows && light.intersects(bounds);
    if (!seen) ++stats_.culled;
    if (!seen && !casts) continue;
    r->forEachPart([&](const MeshPart& part) {
      const Material& m = part.material;
      Instance inst{model * part.matrix(), m.color, Vec4(Vec3(m.emissive), m.textureTile),
                    Vec4(m.unlit ? 1.0f : 0.0f, 0, 0, 0)};
      ShapeGeometry geometry = geometryOf(part);
      // A flat plane (ground, road, water, marking) lies under what it could shade: drawing it
      // into the shadow map would fill the whole map for nothing.
      if (casts && !m.transparent && geometry.shape != Shape::Plane) casters_[geometry].push_back(inst);
      if (!seen) return;
      BatchKey key{geometry, m.texture.empty() ? white_.get() : textures_.get(m.texture.name)};
      if (m.transparent)
        transparent_.push_back({glm::distance(eye, Vec3(inst.model[3])), key, inst});
      else
        opaque_[key].push_back(inst);
    });
  }
}

void Renderer::bindInstances(GLuint vao, const Instance* data, std::size_t count) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
  // Orphan and refill: the driver hands back fresh storage instead of waiting on last draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), data, GL_STREAM_DRAW);
  auto attrib = [](GLuint index, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, 1);
  };
  for (GLuint column = 0; column < 4; ++column) attrib(4 + column, offsetof(Instance, model) + column * sizeof(Vec4));
  attrib(8, offsetof(Instance, color));
  attrib(9, offsetof(Instance, emissiveTile));
  attrib(10, offsetof(Instance, flags));
}

void Renderer::drawShadowPass(const Mat4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.framebuffer());
  glViewport(0, 0, shadowMap_.size(), shadowMap_.size());
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Closed shapes cast from their lit faces only (half the fill); planes cast from both sides.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depthProgram_.get());
  setUniform(depthProgram_.get(), "uLightViewProjection", lightViewProjection);
  for (auto& [geometry, list] : casters_) {
    if (list.empty()) continue;
    const GpuMesh& mesh = meshes_.get(geometry);
    if (geometry.shape == Shape::Plane) glDisable(GL_CULL_FACE);
    bindInstances(mesh.vao.get(), list.data(), list.size());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
    if (geometry.shape == Shape::Plane) glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    stats_.shadowInstances += static_cast<int>(list.size());
    stats_.shadowTriangles += static_cast<long>(list.size()) * mesh.indexCount / 3;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawScenePass(const Camera& camera, const Mat4& viewProjection, const Environment& env) {
  const GLuint p = sceneProgram_.get();
  const RenderSettings& s = env.settings;
  setUniform(p, "uViewProjection", viewProjection);
  setUniform(p, "uLightDirection", env.lightDirection);
  setUniform(p, "uLightColor", env.lightColor);
  setUniform(p, "uAmbient", Vec3(s.ambientColor));
  setUniform(p, "uFogColor", Vec3(s.fogColor));
  setUniform(p, "uFogDensity", s.fogDensity);
  setUniform(p, "uFogStart", 25.0f);
  setUniform(p, "uLodBias", std::log2(std::min(profile_.renderScale, 1.0f)));
  setUniform(p, "uCameraPosition", camera.transform().position());
  setUniform(p, "uTexture", 0);
  setUniform(p, "uShadowMap", 1);
  setUniform(p, "uShadowTexel", 1.0f / static_cast<float>(std::max(shadowMap_.size(), 1)));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.ready() ? shadowMap_.texture() : 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Our meshes wind so that (b-a)x(c-a) points out; in this left-handed view that appears
  // clockwise on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  // Nearest first within each batch, so covered pixels fail the depth test before shading.
  const Vec3 eye = camera.transform().position();
  auto nearer = [eye](const Instance& a, const Instance& b) {
    const Vec3 da = Vec3(a.model[3]) - eye, db = Vec3(b.model[3]) - eye;
    return glm::dot(da, da) < glm::dot(db, db);
  };
  for (auto& [key, list] : opaque_) {
    if (list.empty()) continue;
    std::sort(list.begin(), list.end(), nearer);
    const GpuMesh& mesh = meshes_.get(key.geometry);
    glBindTexture(GL_TEXTURE_2D, key.texture);
    // Planes and other open shapes are seen from below too.
    if (key.geometry.shape == Shape::Plane) glDisable(GL_CULL_FACE);
    bindInstances(mesh.vao.get(), list.data(), list.size());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
    if (key.geometry.shape == Shape::Plane) glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(list.size());
    stats_.triangles += static_cast<long>(list.size()) * mesh.indexCount / 3;
  }

  if (camera.sky) drawSky(camera, viewProjection, env);

  if (!transparent_.empty()) {
    std::sort(transparent_.begin(), transparent_.end(),
              [](const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; });
    glUseProgram(p);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const TransparentItem& item : transparent_) {
      const GpuMesh& mesh = meshes_.get(item.key.geometry);
      glBindTexture(GL_TEXTURE_2D, item.key.texture);
      bindInstances(mesh.vao.get(), &item.instance, 1);
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, 1);
      ++stats_.drawCalls;
      ++stats_.instances;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

void Renderer::drawSky(const Camera& camera, const Mat4& viewProjection, const Environment& env) {
  // Drawn after the opaque pass so only uncovered pixels pay for it.
  const GLuint p = skyProgram_.get();
  glUseProgram(p);
  setUniform(p, "uInverseViewProjection", glm::inverse(viewProjection));
  setUniform(p, "uCameraPosition", camera.transform().position());
  setUniform(p, "uTop", Vec3(env.settings.skyTopColor));
  setUniform(p, "uHorizon", Vec3(env.settings.skyHorizonColor));
  setUniform(p, "uGround", Vec3(env.settings.skyGroundColor));
  setUniform(p, "uLightDirection", env.lightDirection);
  setUniform(p, "uLightColor", env.lightColor);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

RenderStatus Renderer::screenshot(const std::filesystem::path& path) const {
  Image image;
  image.width = viewport_.width;
  image.height = viewport_.height;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  if (GLenum e = glGetError(); e != GL_NO_ERROR)
    return RenderStatus::failure("read back buffer", "GL error " + std::to_string(e));
  // GL rows run bottom up; PNG rows top down.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the picture is opaque
  return savePng(path, image);
}

}  // namespace tw
