#include "runtime/render/shadow_map.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace tw {

RenderStatus ShadowMap::create(int size) {
  depth_ = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, depth_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  framebuffer_ = gl::makeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    framebuffer_.reset();
    depth_.reset();
    return RenderStatus::failure("create shadow map framebuffer", "status " + std::to_string(status));
  }
  size_ = size;
  return RenderStatus::success();
}

Mat4 ShadowMap::fit(Vec3 centre, float radius, Vec3 lightDirection) const {
  Vec3 dir = glm::normalize(lightDirection);
  Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 view = glm::lookAtLH(Vec3(0), dir, up);
  // Snap the centre, in light space, to the texel grid.
  Vec3 c = Vec3(view * Vec4(centre, 1.0f));
  float texel = 2.0f * radius / static_cast<float>(size_ > 0 ? size_ : 1);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Depth reaches well behind the sphere so tall casters outside it still throw shadows in.
  Mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius * 3.0f,
                                    c.z + radius);
  return projection * view;
}

}  // namespace tw
