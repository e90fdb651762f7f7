/*
 * Passes one type registry to the four component registration functions in turn; a further render
 * component needs its own call here.
 */
#include "runtime/render/render_types.h"

#include "runtime/render/camera.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_settings.h"

namespace tw {

void registerRenderTypes(TypeRegistry& types) {
  registerMeshRendererType(types);
  registerCameraType(types);
  registerLightType(types);
  registerRenderSettingsType(types);
}

}  // namespace tw
