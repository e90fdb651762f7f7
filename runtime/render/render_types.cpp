#include "runtime/render/render_types.h"

#include "runtime/core/reflection.h"
#include "runtime/render/camera.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_settings.h"

namespace tw {
namespace {

// The main shape's values live in MeshRenderer::body; each becomes a field of its own.
template <class V, class Member>
void bodyField(TypeBuilder<MeshRenderer>& b, std::string name, Member member) {
  b.property<V>(
      std::move(name), [member](const MeshRenderer& r) -> V { return member(r.body); },
      [member](MeshRenderer& r, const V& v) { member(r.body) = v; });
}

}  // namespace

void registerRenderTypes(TypeRegistry& types) {
  auto mesh = types.add<MeshRenderer>("MeshRenderer");
  bodyField<Shape>(mesh, "shape", [](auto& p) -> auto& { return p.shape; });
  bodyField<Vec3>(mesh, "size", [](auto& p) -> auto& { return p.size; });
  bodyField<int>(mesh, "segments", [](auto& p) -> auto& { return p.segments; });
  bodyField<float>(mesh, "inner", [](auto& p) -> auto& { return p.inner; });
  bodyField<Vec3>(mesh, "position", [](auto& p) -> auto& { return p.position; });
  bodyField<Quat>(mesh, "euler", [](auto& p) -> auto& { return p.rotation; });
  bodyField<Vec4>(mesh, "color", [](auto& p) -> auto& { return p.material.color; });
  bodyField<TextureName>(mesh, "texture", [](auto& p) -> auto& { return p.material.texture; });
  bodyField<float>(mesh, "textureTile", [](auto& p) -> auto& { return p.material.textureTile; });
  bodyField<bool>(mesh, "transparent", [](auto& p) -> auto& { return p.material.transparent; });
  bodyField<bool>(mesh, "unlit", [](auto& p) -> auto& { return p.material.unlit; });
  bodyField<Vec4>(mesh, "emissive", [](auto& p) -> auto& { return p.material.emissive; });
  mesh.field("castShadows", &MeshRenderer::castShadows).field("parts", &MeshRenderer::parts);

  types.add<Camera>("Camera")
      .field("fov", &Camera::fov)
      .field("near", &Camera::nearClip)
      .field("far", &Camera::farClip)
      .field("clearColor", &Camera::clearColor)
      .field("sky", &Camera::sky);

  types.add<Light>("Light")
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows);

  types.add<RenderSettings>("RenderSettings")
      .field("ambientColor", &RenderSettings::ambientColor)
      .field("fogColor", &RenderSettings::fogColor)
      .field("fogDensity", &RenderSettings::fogDensity)
      .field("skyTopColor", &RenderSettings::skyTopColor)
      .field("skyHorizonColor", &RenderSettings::skyHorizonColor)
      .field("skyGroundColor", &RenderSettings::skyGroundColor)
      .field("shadows", &RenderSettings::shadows)
      .field("shadowDistance", &RenderSettings::shadowDistance);
}

}  // namespace tw
