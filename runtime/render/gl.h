#pragma once
// OpenGL 3.3 core entry points. Mesa's libGL exports every core function, so they are linked
// directly rather than loaded through a table. In the browser the same calls are GLES 3.0
// (WebGL2); the renderer keeps to what both have.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif
