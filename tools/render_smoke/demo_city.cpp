/*
 * Fills a world with a fixed scene around a generated grid of buildings. `buildCity` places sun,
 * settings, camera, ground and roads first, then walks the blocks in square rings from the centre
 * until the requested number stands, and ends with trees and a tank near the camera. Simple boxes
 * and planes go through `addMesh`, while trees and the tank hang extra parts on one renderer.
 * Building sizes come from a generator seeded by the options; everything else is constant.
 */
#include "tools/render_smoke/demo_city.h"

#include <cmath>

#include "runtime/render/camera.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_settings.h"

namespace tw::demo {
namespace {

// A tiny deterministic generator, so the picture is the same every run.
class Lcg {
 public:
  // The multiplication spreads neighbouring seeds far apart, and the added 1 gives seed 0 a state
  // of 1. Overflow wraps, as unsigned arithmetic does.
  explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones of such a generator. The remaining 24 fit a
    // float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }

 private:
  uint32_t state_;
};

// Returns the new renderer so that the caller can go on to set texture and shadows. Position is
// the centre of the shape: the ground, 1 high at y -0.5, has its top at 0.
MeshRenderer& addMesh(World& world, const std::string& name, Shape shape, Vec3 position, Vec3 size, Vec4 color) {
  Object& o = world.createObject(name);
  o.transform().setPosition(position);
  auto& r = o.addComponent<MeshRenderer>();
  r.body.shape = shape;
  r.body.size = size;
  r.body.material.color = color;
  return r;
}

}  // namespace

void buildCity(World& world, const CityOptions& options) {
  Lcg rng(options.seed);

  Object& sun = world.createObject("Sun");
  sun.transform().setEuler({50, 35, 0});
  sun.addComponent<Light>();
  world.createObject("Settings").addComponent<RenderSettings>();

  Object& cam = world.createObject("Camera");
  cam.setTag("MainCamera");
  // Down an avenue from the city's southern edge.
  cam.transform().setPosition({-17, 9, -228});
  cam.transform().setEuler({9, 10, 0});
  cam.addComponent<Camera>().farClip = 600;

  // Ground and water.
  auto& ground = addMesh(world, "Ground", Shape::Box, {0, -0.5f, 0}, {800, 1, 800}, {0.55f, 0.62f, 0.45f, 1});
  ground.body.material.texture.name = "grass";
  ground.body.material.textureTile = 8;
  ground.castShadows = false;  // flat ground only receives; casting would fill the whole map
  auto& water = addMesh(world, "Water", Shape::Plane, {0, 0.02f, 260}, {800, 1, 200}, {0.45f, 0.6f, 0.75f, 1});
  water.body.material.texture.name = "water";
  water.body.material.textureTile = 12;
  water.castShadows = false;

  // Blocks of 20 m with 10 m roads between them; buildings fill blocks outwards from the centre.
  const float pitch = 30.0f;
  const int half = 9;
  // Blocks are centred on multiples of 30 and reach 10 each way; the shift of 15 puts a road in
  // the gap, for i = 0 from -20 to -10.
  for (int i = -half; i <= half; ++i) {
    auto& ns = addMesh(world, "RoadNS", Shape::Box, {i * pitch - 15, 0.01f, 0}, {10, 0.02f, 2 * half * pitch + 30},
                       {0.5f, 0.5f, 0.52f, 1});
    ns.body.material.texture.name = "asphalt";
    ns.body.material.textureTile = 10;
    ns.castShadows = false;
    // Lies 0.005 higher than the other direction, so the two surfaces do not coincide where roads
    // cross.
    auto& ew = addMesh(world, "RoadEW", Shape::Box, {0, 0.015f, i * pitch - 15}, {2 * half * pitch + 30, 0.02f, 10},
                       {0.5f, 0.5f, 0.52f, 1});
    ew.body.material.texture.name = "asphalt";
    ew.body.material.textureTile = 10;
    ew.castShadows = false;
  }
  const Vec4 palette[] = {{0.86f, 0.82f, 0.74f, 1}, {0.72f, 0.76f, 0.80f, 1}, {0.80f, 0.66f, 0.56f, 1},
                          {0.64f, 0.70f, 0.66f, 1}, {0.90f, 0.88f, 0.84f, 1}, {0.60f, 0.62f, 0.70f, 1}};
  int placed = 0;
  // Rings 0 to 9 make 19 x 19 = 361 blocks, so at most 1444 buildings are placed however many are
  // asked for. The default 500 need 125 blocks: 121 in rings 0 to 5 and 4 in ring 6.
  for (int ring = 0; placed < options.buildings && ring <= half; ++ring)
    for (int bx = -ring; bx <= ring && placed < options.buildings; ++bx)
      for (int bz = -ring; bz <= ring && placed < options.buildings; ++bz) {
        // Keeps only the edge of the square, as its inside was filled by earlier rings: ring 1
        // uses 8 of its 9 cells.
        if (std::max(std::abs(bx), std::abs(bz)) != ring) continue;
        // Four buildings to a block.
        for (int q = 0; q < 4 && placed < options.buildings; ++q, ++placed) {
          // Centres are 10 apart within a block, so a width of at most 9.5 keeps neighbours from
          // touching.
          float w = rng.range(7, 9.5f), d = rng.range(7, 9.5f);
          float h = rng.range(6, 18) + (ring < 3 ? rng.range(10, 40) : 0.0f);
          // The low bit of q picks the side in x and the high bit the side in z: q = 2 gives -5,
          // +5. Half the height as y stands the building on the ground.
          Vec3 c{bx * pitch + (q % 2 ? 5.0f : -5.0f), h * 0.5f, bz * pitch + (q / 2 ? 5.0f : -5.0f)};
          auto& b = addMesh(world, "Building", Shape::Box, c, {w, h, d}, palette[placed % 6]);
          b.body.material.texture.name = "facade";
          b.body.material.textureTile = 4;
        }
      }

  // Trees along the first avenue: trunk and crown as one composition.
  for (int t = 0; t < 12; ++t) {
    Object& tree = world.createObject("Tree");
    // Odd and even trees face each other across the avenue centred at x -15; the integer division
    // gives both of a pair the same z.
    tree.transform().setPosition({t % 2 ? -19.3f : -10.7f, 0, -215.0f + (t / 2) * 9.0f});
    auto& r = tree.addComponent<MeshRenderer>();
    r.body.shape = Shape::Cylinder;
    r.body.size = {0.4f, 3, 0.4f};
    r.body.position = {0, 1.5f, 0};
    r.body.material.color = {0.45f, 0.32f, 0.2f, 1};
    MeshPart crown;
    crown.shape = Shape::Sphere;
    crown.size = Vec3(2.6f);
    // The crown spans 2.5 to 5.1 in height, so it overlaps the top of the 3 high trunk and leaves
    // no gap.
    crown.position = {0, 3.8f, 0};
    crown.material.color = {0.28f, 0.55f, 0.25f, 1};
    r.parts.push_back(crown);
  }

  // A tank on the road in front of the camera: hull, wedge nose, turret, barrel, and a ring.
  Object& tank = world.createObject("Tank");
  tank.transform().setPosition({-14, 0.55f, -212});
  tank.transform().setEuler({0, 20, 0});
  auto& hull = tank.addComponent<MeshRenderer>();
  hull.body.size = {3, 1.1f, 4.6f};
  hull.body.material.color = {0.36f, 0.42f, 0.26f, 1};
  MeshPart nose;
  nose.shape = Shape::Wedge;
  nose.size = {3, 1.1f, 1.2f};
  // Half the hull plus half the nose, 2.3 + 0.6, makes the two meet at the hull's front.
  nose.position = {0, 0, 2.9f};
  nose.rotation = math::fromEuler({0, 180, 0});
  nose.material.color = hull.body.material.color;
  MeshPart turret;
  turret.shape = Shape::Cylinder;
  turret.segments = 20;
  turret.size = {2.2f, 0.8f, 2.2f};
  turret.position = {0, 0.95f, -0.2f};
  turret.material.color = {0.32f, 0.38f, 0.24f, 1};
  MeshPart barrel;
  barrel.shape = Shape::Cylinder;
  barrel.size = {0.28f, 3.2f, 0.28f};
  barrel.position = {0, 1.0f, 2.2f};
  // A cylinder stands along y, so a quarter turn about x lays the barrel along the tank's length.
  barrel.rotation = math::fromEuler({90, 0, 0});
  barrel.material.color = {0.2f, 0.22f, 0.18f, 1};
  MeshPart hatch;
  hatch.shape = Shape::Ring;
  hatch.size = {1.0f, 0.15f, 1.0f};
  hatch.position = {0.4f, 1.42f, -0.5f};
  hatch.material.color = {0.9f, 0.75f, 0.2f, 1};
  hatch.material.emissive = {0.25f, 0.18f, 0.0f, 0};
  MeshPart glass;
  glass.shape = Shape::Sphere;
  glass.size = {0.6f, 0.6f, 0.6f};
  glass.position = {-0.6f, 1.45f, -0.6f};
  glass.material.color = {0.5f, 0.8f, 1.0f, 0.5f};
  glass.material.transparent = true;
  // The parts are copied into the list here, so each must be complete by now; later changes to
  // these locals would not show.
  hull.parts = {nose, turret, barrel, hatch, glass};
}

}  // namespace tw::demo
