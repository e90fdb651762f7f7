#pragma once
// The forward renderer: draws every enabled MeshRenderer seen by the main camera into the
// current GL context, lit by the first directional Light, with ambient light, exponential
// fog, a sky gradient and (optionally) a shadow map. It is a WorldSystem: the world calls it
// at its render step; the window presents afterwards.
//
// Per frame: renderers are culled against the camera's frustum with the same test the
// VisibilitySystem uses, grouped by unit shape and texture, and drawn instanced, one call per
// group; shadow casters are culled against the light's volume the same way, resting ones
// drawn into a cached map (StaticShadowCache) and only moving ones every frame. When the world
// offers a DebugLines service, its segments are drawn over the scene (see LinePass). With
// batching on (the browser's default), the opaque parts go through merged meshes instead
// (StaticBatches for resting renderers, FrameBatches for the rest), a draw per texture.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/world_system.h"
#include "runtime/render/batch_key.h"
#include "runtime/render/frame_batches.h"
#include "runtime/render/gl_objects.h"
#include "runtime/render/gpu_mesh_cache.h"
#include "runtime/render/gpu_instance.h"
#include "runtime/render/graphics_quality.h"
#include "runtime/render/line_pass.h"
#include "runtime/render/program_uniforms.h"
#include "runtime/render/render_status.h"
#include "runtime/render/scene_target.h"
#include "runtime/render/shadow_map.h"
#include "runtime/render/slab_order.h"
#include "runtime/render/static_batch_plan.h"
#include "runtime/render/static_batches.h"
#include "runtime/render/static_shadow_cache.h"
#include "runtime/render/texture_cache.h"
#include "runtime/render/visibility_system.h"

namespace tw {

class World;
class Camera;
class MeshRenderer;
struct MeshPart;

struct RendererConfig {
  int shadowMapSize = 2048;  // texels a side at High quality; 0 disables shadows altogether
  bool shadows = true;       // may be switched at run time with setShadows
  // Unset: chosen from the GL renderer in use (software rasterisers get Low).
  std::optional<GraphicsQuality> quality;
  // Opaque parts drawn from merged, pre-transformed meshes instead of instances: resting
  // renderers' kept per cell (StaticBatchPlan), the moving ones' and the moving shadow casters'
  // made each frame. The browser's software GPU pays a fixed set-up per instance that a desktop
  // driver does not; merged vertices also round a little differently, so the desktop keeps its
  // pictures exact.
#ifdef __EMSCRIPTEN__
  bool batching = true;
#else
  bool batching = false;
#endif
  // Triangles of a pass handed to the rasteriser at a time (PassHandover); 0: each pass whole.
  // Unset: on the desktop chosen from the GL renderer (PassHandover::pieceFor); in the browser 0,
  // where a flush goes through the page's command buffer to the GPU process and pieces made the
  // phone's medium frames x0.95 (SwiftShader, merged meshes, 7 processors).
  std::optional<long> handoverTriangles;
};

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;        // parts drawn in the main pass
  int shadowInstances = 0;  // parts drawn into the shadow map
  int culled = 0;           // renderers outside the camera's view
  long triangles = 0;       // in the main pass
  long shadowTriangles = 0; // into the shadow map
  int shadowRebuilds = 0;   // 1 when the cached map of resting casters was drawn this frame
  int staticBatches = 0;    // merged meshes of resting renderers drawn in the main pass
};

class Renderer;

using RendererResult = Result<std::unique_ptr<Renderer>>;

class Renderer : public WorldSystem {
 public:
  // Needs a current GL 3.3 context (a Window). Textures come from the world's content/textures.
  static RendererResult create(World& world, RendererConfig config = {});
  ~Renderer() override;

  // The drawable size in pixels; also handed to the world's VisibilitySystem so visibility
  // uses the same aspect as the picture.
  void setViewport(Viewport v);
  Viewport viewport() const { return viewport_; }
  void setShadows(bool on) { config_.shadows = on; }
  bool shadows() const { return config_.shadows && shadowMap_.ready() && cachedShadows_.ready(); }
  const RenderStats& stats() const { return stats_; }
  // Low / medium / high: shadow map size and reach, and the 3D scene's render scale.
  void setQuality(GraphicsQuality q);
  GraphicsQuality quality() const { return quality_; }
  // Overrides the quality's render scale (0.25..1) until the next setQuality.
  void setRenderScale(float s) { profile_.renderScale = std::clamp(s, 0.25f, 1.0f); }
  float renderScale() const { return profile_.renderScale; }
  // Merged meshes instead of instances (RendererConfig::batching).
  void setBatching(bool on);
  bool batching() const { return config_.batching; }
  // Triangles of a pass handed to the rasteriser at a time (RendererConfig::handoverTriangles).
  void setHandoverTriangles(long n) { config_.handoverTriangles = std::max(n, 0L); }
  long handoverTriangles() const { return config_.handoverTriangles.value_or(0); }

  void onRender(World& world) override;
  // Off: the render step draws nothing (frames nobody will see); render() still draws.
  void setDrawsEachFrame(bool on) { drawsEachFrame_ = on; }
  // Draws the world's main camera view now (onRender does this at the render step).
  void render(World& world);
  // The main camera's view-projection of the last frame drawn, for placing labels over it.
  const Mat4& viewProjection() const { return viewProjection_; }

  // Writes the frame just drawn (the back buffer) to a PNG. Call after the render step and
  // before the window presents.
  [[nodiscard]] RenderStatus screenshot(const std::filesystem::path& path) const;
  // The GL texture of a content texture by name (loaded on first use; the checker when missing),
  // for the UI's draw lists.
  GLuint texture(const std::string& name) { return textures_.get(name); }

 private:
  using Instance = GpuInstance;
  using BatchKey = ::tw::BatchKey;
  struct TransparentItem {
    float distance;
    BatchKey key;
    Instance instance;
  };
  struct Environment;

  Renderer(World& world, RendererConfig config);
  RenderStatus init();
  // Whether the 3D scene goes through the scene target: when it is drawn smaller than the window,
  // and always when the window has no depth buffer.
  bool drawsOffscreen() const;
  // Binds where the 3D scene is drawn (the target, or the window) and its viewport.
  Viewport bindSceneTarget();
  void collect(World& world, const Camera& camera, const Mat4& viewProjection, const Mat4* lightViewProjection);
  using CasterLists = std::map<ShapeGeometry, std::vector<Instance>>;
  static Instance instanceOf(const Mat4& model, const MeshPart& part);
  BatchKey keyOf(const MeshPart& part, const Instance& inst);
  // Hands the renderer's opaque parts to the plan; true when a merged mesh draws them.
  bool offerToBatches(const MeshRenderer& r, const Mat4& model);
  static void addCaster(CasterLists& lists, const MeshPart& part, const Instance& inst);
  // Redraws the cached map of resting casters if the cache says so, then the moving casters
  // over a copy of it (shadowMap_, the map sampled).
  void drawShadows(const Mat4& lightViewProjection);
  void drawCasters(const ShadowMap& target, const CasterLists& lists, const Mat4& lightViewProjection,
                   bool clear = true);
  // lightViewProjection: the shadow map's view, or null when nothing casts shadows this frame.
  void drawScenePass(const Camera& camera, const Mat4& viewProjection, const Environment& env,
                     const Mat4* lightViewProjection);
  void drawSky(const Camera& camera, const Mat4& viewProjection, const Environment& env);

  World& world_;
  RendererConfig config_;
  Viewport viewport_;
  RenderStats stats_;
  bool drawsEachFrame_ = true;

  TextureCache textures_;
  GpuMeshCache meshes_;
  ShadowMap shadowMap_;      // the map sampled: the cached one with the moving casters over it
  gl::Program sceneProgram_, plainProgram_, depthProgram_, skyProgram_;
  SceneUniforms sceneUniforms_, plainUniforms_;
  DepthUniforms depthUniforms_;
  SkyUniforms skyUniforms_;
  gl::VertexArray skyVao_;
  gl::Texture white_;
  GraphicsQuality quality_ = GraphicsQuality::High;
  QualityProfile profile_ = profileOf(GraphicsQuality::High);
  SceneTarget sceneTarget_;
  bool windowHasDepth_ = true;
  bool targetFailed_ = false;  // the scene target could not be made: the scene goes to the window
  ShadowMap cachedShadows_;  // resting casters only, drawn when the cache says so
  StaticShadowCache shadowCache_;
  TexelRect movingTexels_;     // where this frame's moving casters fall in the map
  TexelRect staleTexels_;      // where the map differs from the cached one (last frame's movers)
  LinePass lines_;
  Mat4 viewProjection_{1.0f};

  // Reused every frame so steady state allocates nothing.
  std::map<BatchKey, std::vector<Instance>> opaque_;
  std::vector<SlabBatch> slabs_;  // this frame's flat batches in drawing order
  std::vector<std::pair<const BatchKey, std::vector<Instance>>*> slabLists_;
  CasterLists casters_;           // moving casters in the light's view
  CasterLists restingInstances_;  // filled only when the cached map is drawn
  std::vector<MeshRenderer*> restingCasters_;
  std::vector<TransparentItem> transparent_;
  StaticBatchPlan batchPlan_;
  StaticBatches batches_;
  FrameBatches frameBatches_;
  std::vector<BatchItem> partItems_;  // one renderer's opaque parts, offered to the plan
};

}  // namespace tw
