#pragma once
// A merged mesh (BatchMesh) on the GPU, drawn by the scene and depth programs as one instance
// placed by the identity: what is per instance elsewhere comes per vertex here.
#include "runtime/render/batch_key.h"
#include "runtime/render/batch_mesh.h"
#include "runtime/render/gl_objects.h"

namespace tw {

struct BatchGpuMesh {
  BatchGroup group;
  gl::VertexArray vao;
  gl::Buffer vertices, indices, instance;
  GLsizei indexCount = 0;
  int parts = 0;

  // Fills the buffers from `data` (made on first use). `usage`: GL_STATIC_DRAW for a mesh kept
  // for many frames, GL_STREAM_DRAW for one refilled every frame.
  void upload(const BatchMesh& data, GLenum usage);
  // Binds the vertex array and draws (the program and texture set by the caller).
  void draw() const;
};

}  // namespace tw
