#pragma once
// The renderer's GLSL programs: lit scene surfaces, shadow depth, the sky, the scene
// target shown on the window, and overlay lines.
#include <string>
#include <string_view>

#include "runtime/render/gl_objects.h"
#include "runtime/render/render_status.h"

namespace tw {

// The version line (and, for GLES, the precision defaults) put before every shader body. The
// bodies are written in the common subset of GLSL 3.30 core and GLSL ES 3.00, so one source
// serves the desktop and the browser.
std::string_view glslPreamble();

struct ShaderSources {
  static std::string_view sceneVertex();
  // Textured surfaces sample their texture; plain ones use their colour alone.
  static std::string sceneFragment(bool textured);
  static std::string_view depthVertex();
  static std::string_view depthFragment();
  static std::string_view skyVertex();
  static std::string_view skyFragment();
  static std::string_view presentVertex();
  static std::string_view presentFragment();
  static std::string_view lineVertex();
  static std::string_view lineFragment();
};

// Compiles and links; the status names the program and carries the compiler's log.
[[nodiscard]] RenderStatus buildProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
                                        gl::Program& out);

}  // namespace tw
