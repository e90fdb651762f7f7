/*
 * Turns the world's enabled mesh renderers into GL draw calls, one frame per render(). A frame
 * resolves camera, light and settings, then collect() sorts parts into member lists for opaque,
 * transparent and shadow-casting work, and the passes consume those lists. The order is fixed:
 * collect, shadow maps, scene target, opaque, sky, transparent, debug lines, then presenting the
 * target. The lists, statistics and shadow cache are shared members, so a pass relies on collect()
 * having run in the same frame. GL state carries over between passes, so each one sets what it
 * needs and restores depth writes before the next clear.
 */
#include "runtime/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "runtime/core/world.h"
#ifdef __EMSCRIPTEN__
#include "runtime/render/browser_gpu.h"
#endif
#include "runtime/render/camera.h"
#include "runtime/render/debug_lines.h"
#include "runtime/render/frustum.h"
#include "runtime/render/image_file.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/pass_handover.h"
#include "runtime/render/program_uniforms.h"
#include "runtime/render/render_settings.h"
#include "runtime/render/shaders.h"
#include "runtime/render/slab_order.h"

namespace tw {

// What the scene's Light and RenderSettings (or their defaults) say for this frame.
struct Renderer::Environment {
  // These initial values light the scene when the world has no enabled Light or RenderSettings.
  Vec3 lightDirection = defaultSunDirection();
  Vec3 lightColor{1.0f, 0.96f, 0.88f};
  bool lightCastsShadows = true;
  RenderSettings settings;  // only its tuning fields are read
};

namespace {

// The overloads write to whichever program is in use, so glUseProgram has to come first. GL_FALSE
// means no transpose, since glm already stores matrices by column. GL ignores a location of -1, so
// a uniform missing from one program does no harm.
void setUniform(GLint at, const Mat4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, &m[0][0]); }
void setUniform(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }
void setUniform(GLint at, float v) { glUniform1f(at, v); }
void setUniform(GLint at, int v) { glUniform1i(at, v); }

// Whether a unit shape placed by `model` is much lower than it is wide: its world box's height
// against its larger horizontal side.
bool isFlat(const Mat4& model, Shape shape) {
  if (shape == Shape::Plane) return true;
  // Summing the absolute columns gives the world box of a unit cube under any rotation. A box
  // scaled to 10 x 0.5 x 4 has extent.y 0.5, below 0.1 * 10 = 1, so it is flat; at height 2 it is
  // not.
  const Vec3 extent = glm::abs(Vec3(model[0])) + glm::abs(Vec3(model[1])) + glm::abs(Vec3(model[2]));
  return extent.y < 0.1f * std::max(extent.x, extent.z);
}

// With several enabled components the first in the world's order wins; callers must handle null
// when there is none.
template <class T>
T* firstEnabled(const World& world) {
  for (T* c : world.componentsOfType<T>())
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace

// Makes no GL programs or maps itself; that work can fail and so sits in init(), which create()
// runs before handing the renderer out.
Renderer::Renderer(World& world, RendererConfig config)
    : world_(world), config_(config), textures_(world.config().contentDir / "textures", world.log()) {}

Renderer::~Renderer() = default;

RendererResult Renderer::create(World& world, RendererConfig config) {
  // The constructor is private, so make_unique could not reach it. When init() fails, this owner
  // destroys the half-built renderer on return.
  std::unique_ptr<Renderer> r(new Renderer(world, config));
  const RenderStatus status = r->init();
  if (!status.ok()) return status.failure();
  return RendererResult(std::move(r));
}

// Stops at the first step that fails and returns its status. The programs are built before their
// uniform locations are looked up.
RenderStatus Renderer::init() {
  // A window made without a depth buffer gets the 3D scene through the target at every scale.
  // Asked first, so a refusal (the window then counts as having one) is not another call's error.
  GLint windowDepth = GL_FRAMEBUFFER_DEFAULT;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &windowDepth);
  if (glGetError() != GL_NO_ERROR) windowDepth = GL_FRAMEBUFFER_DEFAULT;
  windowHasDepth_ = windowDepth != GL_NONE;
  if (RenderStatus s = buildProgram("scene", ShaderSources::sceneVertex(), ShaderSources::sceneFragment(true),
                                    sceneProgram_);
      !s.ok())
    return s;
  if (RenderStatus s = buildProgram("plain scene", ShaderSources::sceneVertex(), ShaderSources::sceneFragment(false),
                                    plainProgram_);
      !s.ok())
    return s;
  if (RenderStatus s = buildProgram("shadow depth", ShaderSources::depthVertex(), ShaderSources::depthFragment(),
                                    depthProgram_);
      !s.ok())
    return s;
  if (RenderStatus s = buildProgram("sky", ShaderSources::skyVertex(), ShaderSources::skyFragment(), skyProgram_); !s.ok())
    return s;
  // Uniform locations belong to one linked program, so the two scene programs need separate sets
  // although they share a vertex shader.
  sceneUniforms_ = SceneUniforms::of(sceneProgram_.get());
  plainUniforms_ = SceneUniforms::of(plainProgram_.get());
  depthUniforms_ = DepthUniforms::of(depthProgram_.get());
  skyUniforms_ = SkyUniforms::of(skyProgram_.get());
  if (RenderStatus s = lines_.init(); !s.ok()) return s;
  if (RenderStatus s = sceneTarget_.init(); !s.ok()) return s;
#ifdef __EMSCRIPTEN__
  const BrowserGpu gpu = browserGpu();
  // A quality given in the config wins; otherwise it is derived from the GPU's name, with a
  // separate table of defaults for phones.
  setQuality(config_.quality.value_or(gpu.phone ? defaultQualityForPhone(gpu.renderer) : defaultQualityFor(gpu.renderer)));
#else
  const char* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  setQuality(config_.quality.value_or(defaultQualityFor(glRenderer ? glRenderer : "")));
  // This tests whether a value is set, not whether it is zero: an explicit 0 stays 0 and keeps
  // each pass whole.
  if (!config_.handoverTriangles) config_.handoverTriangles = PassHandover::pieceFor(glRenderer ? glRenderer : "");
#endif
  skyVao_ = gl::makeVertexArray();
  // One opaque white texel stands for "no texture". keyOf() puts its name in the batch key, and
  // the scene pass compares against that name to pick the plain program.
  white_ = gl::makeTexture();
  const uint8_t white[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // GL keeps an error flag until it is read, so this one check also reports errors left by earlier
  // calls in init().
  if (GLenum e = glGetError(); e != GL_NO_ERROR)
    return RenderStatus::failed("set up renderer GL objects", "GL error " + std::to_string(e));
  return RenderStatus();
}

// Also discards any setRenderScale() override, because the whole profile is replaced.
void Renderer::setQuality(GraphicsQuality q) {
  quality_ = q;
  // Map size and shadow reach may both change with the profile, so the held light view and the
  // cached casters can't be kept.
  shadowCache_.invalidate();
  profile_ = profileOf(q);
  targetFailed_ = false;  // worth another try
  // The config is an upper limit on the profile's size: a profile of 4096 with a config of 2048
  // gives 2048. A config of 0 creates no maps, which leaves shadows() false.
  const int size = config_.shadowMapSize > 0 ? std::min(profile_.shadowMapSize, config_.shadowMapSize) : 0;
  if (size > 0 && size != shadowMap_.size()) {
    // Both maps must have the same size, because drawShadows() copies texel rectangles from one to
    // the same coordinates in the other.
    RenderStatus s = shadowMap_.create(size);
    if (s.ok()) s = cachedShadows_.create(size);
    if (!s.ok()) world_.log().warning("renderer: " + failedText(s.failure()) + "; drawing without shadows");
  }
}

// A full-scale scene still goes offscreen when the window has no depth buffer. After a target
// failure the answer is false until the next setQuality().
bool Renderer::drawsOffscreen() const {
  return !targetFailed_ && (profile_.renderScale < 1.0f || !windowHasDepth_);
}

Viewport Renderer::bindSceneTarget() {
  if (drawsOffscreen()) {
    // At scale 0.75 a 1280 x 720 window gives a 960 x 540 target. The lower limit of 1 keeps a
    // tiny or empty window from asking for a zero-sized one.
    const Viewport scaled{std::max(1, static_cast<int>(static_cast<float>(viewport_.width) * profile_.renderScale)),
                          std::max(1, static_cast<int>(static_cast<float>(viewport_.height) * profile_.renderScale))};
    if (RenderStatus s = sceneTarget_.ensure(scaled); s.ok()) {
      glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.framebuffer());
      glViewport(0, 0, scaled.width, scaled.height);
      return scaled;
    } else {
      // Straight into the window from now on: without its depth test if it has none, a poor
      // picture rather than none.
      world_.log().warning("renderer: " + failedText(s.failure()) + "; drawing at full size into the window");
      // Resetting the scale also brings the texture detail bias in drawScenePass() back to 0,
      // which suits full-size drawing.
      profile_.renderScale = 1.0f;
      // Makes drawsOffscreen() false at once, so render() skips presenting in this same frame and
      // later frames don't repeat the attempt and the warning.
      targetFailed_ = true;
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

void Renderer::onRender(World& world) {
  if (drawsEachFrame_) render(world);
}

void Renderer::render(World& world) {
  // Reset ahead of the camera check, so a frame without a camera reports zeros rather than the
  // previous frame's counts.
  stats_ = {};
  Camera* camera = findMainCamera(world);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport_.width, viewport_.height);
  // Without a camera the window is cleared to black; viewProjection_ keeps the value of the last
  // frame that had one.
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
    // Fields are copied one by one, so a new RenderSettings field has no effect on the picture
    // until it is copied here too.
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
  // The renderer, the scene settings and the light can each veto shadows; shadows() also requires
  // both maps to exist.
  const bool castShadows = shadows() && env.settings.shadows && env.lightCastsShadows;
  Mat4 lightViewProjection(1.0f);
  if (castShadows) {
    // The shadowed region is a sphere ahead of the camera. With d = 100 its centre lies 50 in
    // front and its radius is 60, so along the view axis it reaches from 10 behind the camera to
    // 110 ahead.
    const float d = env.settings.shadowDistance * profile_.shadowDistanceScale;
    const Transform& t = camera->transform();
    const Vec3 centre = t.position() + t.forward() * (d * 0.5f);
    const float radius = d * 0.6f;
    // The light view is held across frames, since the cached map of resting casters matches only
    // the matrix it was drawn with. The fit uses heldRadius() of the radius, and a new one is made
    // only when the cache asks for it.
    if (shadowCache_.needsRefit(centre, radius, env.lightDirection))
      shadowCache_.hold(centre, radius, env.lightDirection,
                        shadowMap_.fit(centre, StaticShadowCache::heldRadius(radius), env.lightDirection));
    lightViewProjection = shadowCache_.lightViewProjection();
    shadowCache_.beginFrame();
  } else {
    // Casters may move or change while shadows are off without being classified, so the cache must
    // start afresh when shadows return.
    shadowCache_.invalidate();
  }
  // Must come before the shadow pass: it fills the caster lists and the texel rectangle, and its
  // classify() calls feed the cache's rebuild decision.
  collect(world, *camera, viewProjection, castShadows ? &lightViewProjection : nullptr);
  if (castShadows) drawShadows(lightViewProjection);

  // Bound after the shadow pass, which leaves a shadow framebuffer and its viewport in place.
  bindSceneTarget();
  glClearColor(camera->clearColor.r, camera->clearColor.g, camera->clearColor.b, 1.0f);
  // glClear obeys the depth mask, so this works only because every pass that turns depth writes
  // off turns them on again.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawScenePass(*camera, viewProjection, env, castShadows ? &lightViewProjection : nullptr);
  // Into the scene's own depth buffer, before the scene target is shown.
  if (const auto* overlay = world.service<DebugLines>()) stats_.drawCalls += lines_.draw(*overlay, viewProjection);
  // Asked again rather than remembered, because bindSceneTarget() may just have fallen back to the
  // window.
  if (drawsOffscreen() && sceneTarget_.ready()) {
    sceneTarget_.present(viewport_);
    ++stats_.drawCalls;
  }
}

void Renderer::collect(World& world, const Camera& camera, const Mat4& viewProjection, const Mat4* lightViewProjection) {
  // Lists are emptied but their keys stay, which keeps the vectors' capacity. Later loops
  // therefore have to expect empty lists.
  for (auto& [key, list] : opaque_) list.clear();
  for (auto& [key, list] : casters_) list.clear();
  transparent_.clear();
  restingCasters_.clear();
  movingTexels_ = {};
  const Frustum view = Frustum::fromViewProjection(viewProjection);
  // Without shadows the camera frustum is just a filler: caster is then false for every renderer
  // and this value goes unread.
  const Frustum light = lightViewProjection ? Frustum::fromViewProjection(*lightViewProjection) : view;
  const Vec3 eye = camera.transform().position();
  // The visibility system has tested every renderer against this camera at this render step;
  // its verdict is reused instead of a second test (without it, the renderer tests itself).
  const bool visibilityRan = world.system<VisibilitySystem>() != nullptr;
  const bool batching = config_.batching;
  if (batching) batchPlan_.beginFrame();

  for (MeshRenderer* r : world.componentsOfType<MeshRenderer>()) {
    if (!r->enabled()) continue;
    const bool seen = visibilityRan ? r->isVisible() : view.intersects(r->worldBounds());
    // Independent of seen: something behind the camera can still throw a shadow into the picture.
    const bool caster = lightViewProjection && r->castShadows;
    if (!seen) ++stats_.culled;
    // The plan hears of every enabled renderer, seen or not: a cell is culled as a whole.
    if (!seen && !caster && !batching) continue;
    const Mat4 model = r->transform().localToWorld();
    const Aabb local = r->localBounds();
    // When the plan declines a renderer, its opaque parts go to opaque_ below instead, so each
    // part is drawn by one route.
    const bool batched = batching && offerToBatches(*r, model);
    bool movingCaster = false;
    if (caster) {
      // Every caster is classified, in the light's view or not, so the cache notices a cached one
      // that moved away or changed.
      const Aabb bounds = r->worldBounds();
      const bool inLight = light.intersects(bounds);
      const auto layer = shadowCache_.classify(*r, model, local, inLight);
      if (inLight && layer == StaticShadowCache::Layer::Cached) restingCasters_.push_back(r);
      movingCaster = inLight && layer == StaticShadowCache::Layer::Moving;
      // Grows one rectangle around all moving casters; drawShadows() uses it to limit the copy
      // between the maps.
      if (movingCaster) movingTexels_.add(shadowMap_.texelsUnder(*lightViewProjection, bounds));
    }
    // An unseen resting caster needs no instances here: restingCasters_ already holds it for the
    // next rebuild of the cached map.
    if (!seen && !movingCaster) continue;
    r->forEachPart([&](const MeshPart& part) {
      const Instance inst = instanceOf(model, part);
      if (movingCaster) addCaster(casters_, part, inst);
      if (!seen) return;
      const Material& m = part.material;
      // Depth is taken at the part's origin, the translation column of its matrix, not at its
      // nearest surface.
      if (m.transparent)
        transparent_.push_back({glm::distance(eye, Vec3(inst.model[3])), keyOf(part, inst), inst});
      else if (!batched)
        opaque_[keyOf(part, inst)].push_back(inst);
    });
  }
  if (batching) {
    // The plan has to be closed before the merged meshes are rebuilt from it, and both before
    // drawScenePass() draws them.
    batchPlan_.endFrame();
    batches_.rebuild(batchPlan_);
  }
}

Renderer::BatchKey Renderer::keyOf(const MeshPart& part, const Instance& inst) {
  const Material& m = part.material;
  return {isFlat(inst.model, part.shape), geometryOf(part),
          m.texture.empty() ? white_.get() : textures_.get(m.texture.name)};
}

bool Renderer::offerToBatches(const MeshRenderer& r, const Mat4& model) {
  // Transparent parts are left out, so even a renderer accepted by the plan still sends them
  // through the sorted transparent list.
  partItems_.clear();
  r.forEachPart([&](const MeshPart& part) {
    if (part.material.transparent) return;
    const Instance inst = instanceOf(model, part);
    partItems_.push_back({keyOf(part, inst), inst});
  });
  return batchPlan_.offer(r, partItems_, r.worldBounds());
}

void Renderer::setBatching(bool on) {
  config_.batching = on;
  // Turning batching on needs no set-up, as the next collect() begins a new plan. Turning it off
  // drops the merged data, which would otherwise stay around unused.
  if (on) return;
  batchPlan_.clear();
  batches_.clear();
  frameBatches_.clear();
}

Renderer::Instance Renderer::instanceOf(const Mat4& model, const MeshPart& part) {
  const Material& m = part.material;
  // Scalars are packed into spare vector components: textureTile rides in the w of the emissive
  // vector, and unlit is 1 or 0 in the x of the last.
  return {model * part.matrix(), m.color, Vec4(Vec3(m.emissive), m.textureTile), Vec4(m.unlit ? 1.0f : 0.0f, 0, 0, 0)};
}

void Renderer::addCaster(CasterLists& lists, const MeshPart& part, const Instance& inst) {
  // A flat plane (ground, road, water, marking) lies under what it could shade: drawing it
  // into the shadow map would fill the whole map for nothing.
  if (part.material.transparent || part.shape == Shape::Plane) return;
  // Keyed by geometry alone, since depth drawing needs no texture; parts that differ only in
  // texture share one draw.
  lists[geometryOf(part)].push_back(inst);
}

void Renderer::drawShadows(const Mat4& lightViewProjection) {
  if (shadowCache_.needsRebuild()) {
    // The instances are made only on a rebuild, so resting casters cost no matrix work here in
    // other frames.
    for (auto& [key, list] : restingInstances_) list.clear();
    for (const MeshRenderer* r : restingCasters_) {
      const Mat4 model = r->transform().localToWorld();
      r->forEachPart([&](const MeshPart& part) { addCaster(restingInstances_, part, instanceOf(model, part)); });
    }
    drawCasters(cachedShadows_, restingInstances_, lightViewProjection);
    shadowCache_.rebuilt(restingCasters_);
    ++stats_.shadowRebuilds;
    // The copy no longer matches the cached map anywhere.
    staleTexels_ = {0, 0, shadowMap_.size(), shadowMap_.size()};
  }
  // With no movers now or last frame, shadowMap_ already equals the cached map and can be sampled
  // as it is.
  if (movingTexels_.empty() && staleTexels_.empty()) return;
  // The moving casters go over a copy of the resting ones. Only the texels they cover now or
  // covered last frame are copied again: the rest of the copy is still the cached map.
  TexelRect copy = staleTexels_;
  // A mover that covered texels 10 to 20 and now covers 15 to 25 needs 10 to 25 restored: the old
  // part to erase its former shadow, the new part as a base to draw on.
  copy.add(movingTexels_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, cachedShadows_.framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowMap_.framebuffer());
  // Source and destination rectangles are identical, so nothing is scaled; GL accepts only
  // GL_NEAREST for depth.
  glBlitFramebuffer(copy.x0, copy.y0, copy.x1, copy.y1, copy.x0, copy.y0, copy.x1, copy.y1, GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  // No clear here, or the resting casters' depth just copied in would be lost.
  drawCasters(shadowMap_, casters_, lightViewProjection, false);
  // After this draw the two maps differ only where this frame's movers fell, which is what the
  // next frame must restore.
  staleTexels_ = movingTexels_;
}

void Renderer::drawCasters(const ShadowMap& target, const CasterLists& lists, const Mat4& lightViewProjection,
                           bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
  glViewport(0, 0, target.size(), target.size());
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Closed shapes cast from their lit faces only (half the fill); planes cast no shadow.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depth away from the light by 1.5 times the face's depth slope plus 2 smallest
  // depth steps, so lit faces don't shadow themselves. Faces steeper to the light get the larger
  // push.
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depthProgram_.get());
  setUniform(depthUniforms_.lightViewProjection, lightViewProjection);
  if (config_.batching) {
    const BatchDrawStats b = frameBatches_.drawCasters(lists);
    stats_.drawCalls += b.drawCalls;
    stats_.shadowInstances += b.parts;
    stats_.shadowTriangles += b.triangles;
    glDisable(GL_POLYGON_OFFSET_FILL);
    return;
  }
  PassHandover handover(handoverTriangles());
  for (const auto& [geometry, list] : lists) {
    if (list.empty()) continue;
    const GpuMesh& mesh = meshes_.get(geometry);
    mesh.upload(list.data(), list.size());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
    // For 10 boxes of 36 indices this gives 10 * 36 / 3 = 120 triangles. The cast comes first so
    // that the product is computed as a long.
    const long triangles = static_cast<long>(list.size()) * mesh.indexCount / 3;
    handover.drew(triangles);
    ++stats_.drawCalls;
    stats_.shadowInstances += static_cast<int>(list.size());
    stats_.shadowTriangles += triangles;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawScenePass(const Camera& camera, const Mat4& viewProjection, const Environment& env,
                             const Mat4* lightViewProjection) {
  const RenderSettings& s = env.settings;
  const std::pair<GLuint, const SceneUniforms*> programs[] = {{sceneProgram_.get(), &sceneUniforms_},
                                                              {plainProgram_.get(), &plainUniforms_}};
  // Uniforms are stored per program, and both programs may draw in this pass, so each needs the
  // full set every frame.
  for (const auto& [program, uniforms] : programs) {
    const SceneUniforms& u = *uniforms;
    glUseProgram(program);
    setUniform(u.viewProjection, viewProjection);
    setUniform(u.lightViewProjection, lightViewProjection ? *lightViewProjection : Mat4(1.0f));
    setUniform(u.shadows, lightViewProjection ? 1 : 0);
    setUniform(u.lightDirection, env.lightDirection);
    setUniform(u.lightColor, env.lightColor);
    setUniform(u.ambient, Vec3(s.ambientColor));
    setUniform(u.fogColor, Vec3(s.fogColor));
    setUniform(u.fogDensity, s.fogDensity);
    setUniform(u.fogStart, 25.0f);
    // A smaller target would make textures pick blurrier mip levels. Scale 0.5 gives log2(0.5) =
    // -1, one level sharper, and scale 1 gives 0.
    setUniform(u.lodBias, std::log2(std::min(profile_.renderScale, 1.0f)));
    setUniform(u.cameraPosition, camera.transform().position());
    setUniform(u.texture, 0);
    setUniform(u.shadowMap, 1);
    // The size is 0 when no map was made, so the lower limit of 1 prevents a division by zero.
    setUniform(u.shadowTexel, 1.0f / static_cast<float>(std::max(shadowMap_.size(), 1)));
  }
  // Plain surfaces (the white texture) use the program without the texture fetch.
  GLuint current = 0;
  // Remembers the program in use to skip needless switches. Starting from 0 forces a switch on the
  // first draw.
  auto useProgramFor = [&](GLuint texture) {
    const GLuint want = texture == white_.get() ? plainProgram_.get() : sceneProgram_.get();
    if (want != current) glUseProgram(current = want);
  };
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
  // Squared distances order the same way as real ones, without a square root per comparison.
  auto nearer = [eye](const Instance& a, const Instance& b) {
    const Vec3 da = Vec3(a.model[3]) - eye, db = Vec3(b.model[3]) - eye;
    return glm::dot(da, da) < glm::dot(db, db);
  };
  PassHandover handover(handoverTriangles());
  if (config_.batching) {
    // Merged meshes instead of instances: the resting cells, then this frame's moving parts
    // (the lists are left empty for the loop below).
    const UseTexture useTexture = [&](GLuint texture) {
      useProgramFor(texture);
      glBindTexture(GL_TEXTURE_2D, texture);
    };
    // Sorted before merging, so the nearest-first order can carry into the frame's meshes.
    for (auto& [key, list] : opaque_) std::sort(list.begin(), list.end(), nearer);
    const BatchDrawStats resting =
        batches_.draw(Frustum::fromViewProjection(viewProjection), eye, useTexture, handover);
    const BatchDrawStats moving = frameBatches_.draw(opaque_, useTexture, handover);
    for (const BatchDrawStats& b : {resting, moving}) {
      stats_.drawCalls += b.drawCalls;
      stats_.instances += b.parts;
      stats_.triangles += b.triangles;
    }
    stats_.staticBatches += resting.drawCalls;
  }
  auto drawBatch = [&](const BatchKey& key, std::vector<Instance>& list) {
    std::sort(list.begin(), list.end(), nearer);
    const GpuMesh& mesh = meshes_.get(key.geometry);
    useProgramFor(key.texture);
    glBindTexture(GL_TEXTURE_2D, key.texture);
    // Planes and other open shapes are seen from below too.
    if (key.geometry.shape == Shape::Plane) glDisable(GL_CULL_FACE);
    mesh.upload(list.data(), list.size());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
    if (key.geometry.shape == Shape::Plane) glEnable(GL_CULL_FACE);
    const long triangles = static_cast<long>(list.size()) * mesh.indexCount / 3;
    handover.drew(triangles);
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(list.size());
    stats_.triangles += triangles;
  };
  // Upright batches in key order; the flat ones (the map's tail) after them, the higher first.
  slabs_.clear();
  slabLists_.clear();
  for (auto& entry : opaque_) {
    auto& [key, list] = entry;
    if (list.empty()) continue;
    if (!key.flat) {
      drawBatch(key, list);
      continue;
    }
    float top = std::numeric_limits<float>::max();
    // A batch is ranked by its lowest top: slabs with tops at 0.3 and 0.1 give the batch 0.1. It
    // is drawn as a whole, so one value has to stand for all its instances.
    for (const Instance& inst : list) top = std::min(top, unitShapeTop(inst.model, key.geometry.shape));
    // The index is taken before the push, so it names the entry added next; sorting slabs_ then
    // leaves slabLists_ untouched. The stored pointers stay valid because std::map does not move
    // its entries.
    slabs_.push_back({top, slabLists_.size()});
    slabLists_.push_back(&entry);
  }
  sortHighestFirst(slabs_);
  for (const SlabBatch& slab : slabs_) drawBatch(slabLists_[slab.index]->first, slabLists_[slab.index]->second);

  if (camera.sky) drawSky(camera, viewProjection, env);

  if (!transparent_.empty()) {
    // Blending mixes with what is already in the picture, so the farthest part has to be drawn
    // first.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; });
    current = 0;  // the sky changed it
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent parts are still tested against opaque depth but leave none of their own, so they
    // can't hide one another.
    glDepthMask(GL_FALSE);
    for (const TransparentItem& item : transparent_) {
      const GpuMesh& mesh = meshes_.get(item.key.geometry);
      useProgramFor(item.key.texture);
      glBindTexture(GL_TEXTURE_2D, item.key.texture);
      // One instance per draw, because grouping by mesh would break the distance order.
      mesh.upload(&item.instance, 1);
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, 1);
      handover.drew(mesh.indexCount / 3);
      ++stats_.drawCalls;
      ++stats_.instances;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  // Unbound so that a later element buffer binding can't change the last mesh's vertex array.
  glBindVertexArray(0);
}

void Renderer::drawSky(const Camera& camera, const Mat4& viewProjection, const Environment& env) {
  // Drawn after the opaque pass so only uncovered pixels pay for it.
  const SkyUniforms& u = skyUniforms_;
  glUseProgram(skyProgram_.get());
  setUniform(u.inverseViewProjection, glm::inverse(viewProjection));
  setUniform(u.cameraPosition, camera.transform().position());
  setUniform(u.top, Vec3(env.settings.skyTopColor));
  setUniform(u.horizon, Vec3(env.settings.skyHorizonColor));
  setUniform(u.ground, Vec3(env.settings.skyGroundColor));
  setUniform(u.lightDirection, env.lightDirection);
  setUniform(u.lightColor, env.lightColor);
  // Cleared depth is 1, and GL_LESS would reject a fragment lying exactly at 1; GL_LEQUAL lets it
  // through.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // The core profile refuses to draw without a bound vertex array, even for three vertices that
  // take no buffer.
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
  // Reads the window, not the scene target, so a frame drawn at reduced scale is captured after it
  // was stretched to the viewport size.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  if (GLenum e = glGetError(); e != GL_NO_ERROR)
    return RenderStatus::failed("read back buffer", "GL error " + std::to_string(e));
  // GL rows run bottom up; PNG rows top down.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 change places, and
  // row 2 stays.
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the picture is opaque
  return savePng(path, image);
}

}  // namespace tw
