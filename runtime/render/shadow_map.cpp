/*
 * Makes the depth texture shadow casters are drawn into, fits the light's orthographic projection
 * around a sphere, and finds the texels a box covers under such a projection. create() has to
 * succeed first: it sets size_, from which fit() takes its snapping step and texelsUnder() its
 * scale.
 */
#include "runtime/render/shadow_map.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/render/bounds.h"

namespace tw {

RenderStatus ShadowMap::create(int size) {
  depth_ = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, depth_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A shadow sampler then returns the comparison's result, 1 where the reference depth is no
  // farther than the stored one, and linear filtering blends those results rather than depths.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  framebuffer_ = gl::makeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
  // glDrawBuffers, not glDrawBuffer: GLES 3.0 has only the plural.
  const GLenum noColour = GL_NONE;
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    framebuffer_.reset();
    depth_.reset();
    return RenderStatus::failed("create shadow map framebuffer", "status " + std::to_string(status));
  }
  size_ = size;
  return RenderStatus();
}

Mat4 ShadowMap::fit(Vec3 centre, float radius, Vec3 lightDirection) const {
  Vec3 dir = glm::normalize(lightDirection);
  // A nearly vertical light is almost parallel to the y axis, and lookAt's cross product would
  // collapse, so z serves as up.
  Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // The eye stays at the origin, making the view a pure rotation: the texel grid stays put in the
  // world while the centre moves.
  Mat4 view = glm::lookAtLH(Vec3(0), dir, up);
  // Snap the centre, in light space, to the texel grid.
  Vec3 c = Vec3(view * Vec4(centre, 1.0f));
  // With radius 64 and size 2048 a texel is 0.0625 wide, so a centre at 10.1 snaps to 10.0625. The
  // grid holds still only while radius and light direction do.
  float texel = 2.0f * radius / static_cast<float>(size_ > 0 ? size_ : 1);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Depth reaches well behind the sphere so tall casters outside it still throw shadows in.
  Mat4 projection = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius * 3.0f,
                                    c.z + radius);
  return projection * view;
}

TexelRect ShadowMap::texelsUnder(const Mat4& lightViewProjection, const Aabb& box) const {
  if (box.empty() || size_ <= 0) return {};
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                 (corner & 4) ? box.max.z : box.min.z);
    const Vec4 clip = lightViewProjection * Vec4(p, 1.0f);  // orthographic: w is 1
    for (int axis = 0; axis < 2; ++axis) {
      lo[axis] = std::min(lo[axis], clip[axis]);
      hi[axis] = std::max(hi[axis], clip[axis]);
    }
  }
  // Clamped in floats first: a box far outside the map must not overflow an int.
  const float n = static_cast<float>(size_);
  // Limits one texel outside the map keep a box beyond it empty after the slack. For n = 1024, an
  // ndc range of 4 to 5 clamps to 1025 at both ends, widens to 1024..1026 and is cut to
  // 1024..1024.
  auto texel = [n](float ndc) { return std::clamp((ndc * 0.5f + 0.5f) * n, -1.0f, n + 1.0f); };
  TexelRect r{static_cast<int>(std::floor(texel(lo[0]))) - 1, static_cast<int>(std::floor(texel(lo[1]))) - 1,
              static_cast<int>(std::ceil(texel(hi[0]))) + 1, static_cast<int>(std::ceil(texel(hi[1]))) + 1};
  r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0), r.x1 = std::min(r.x1, size_), r.y1 = std::min(r.y1, size_);
  return r;
}

}  // namespace tw
