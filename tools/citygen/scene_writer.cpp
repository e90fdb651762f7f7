#include "tools/citygen/scene_writer.h"

#include "tools/citygen/checkpoint_symbol.h"
#include "tools/citygen/level_rules.h"

namespace tw::citygen {
namespace {

constexpr double kCheckpointRadius = 2.0;  // a 4 m trigger: generous for a tank at speed
constexpr double kRingDiameter = 4.4;

OJson object(const std::string& name, V3 position, double yaw = 0.0) {
  OJson j{{"name", name}};
  if (position != V3{0.0}) j["position"] = vec(position);
  if (yaw != 0.0) j["euler"] = vec({0.0, yaw, 0.0});
  return j;
}

void add(OJson& parent, const char* key, OJson child) {
  if (!parent.contains(key)) parent[key] = OJson::array();
  parent[key].push_back(std::move(child));
}

Look plain(Form form, V3 size, V3 colour) {
  Look l;
  l.form = form;
  l.size = size;
  l.colour = colour;
  return l;
}

OJson groundPiece(const GroundPiece& g) {
  OJson j = object(g.name, g.center, g.yaw);
  j["tag"] = g.kind == GroundPiece::Kind::Pavement ? "Road" : "CITY";
  add(j, "components", boxCollider(g.size));
  Look look;
  look.form = Form::Box;
  look.size = g.size;
  switch (g.kind) {
    case GroundPiece::Kind::Grass: look.texture = "grass", look.textureTile = 8.0, look.colour = {0.8, 0.95, 0.75}; break;
    case GroundPiece::Kind::Road: look.texture = "road_lines", look.textureTile = 14.0; break;
    case GroundPiece::Kind::Crossing: look.texture = "asphalt", look.textureTile = 7.0; break;
    case GroundPiece::Kind::Plaza: look.texture = "asphalt", look.textureTile = 6.0, look.colour = {0.85, 0.82, 0.78}; break;
    case GroundPiece::Kind::Pavement: look.colour = {0.62, 0.62, 0.6}; break;
  }
  OJson renderer = meshRenderer(look);
  // The ground lies under everything it could shade: in the shadow map it would only fill
  // every texel (the cost of the pass) for no visible shadow.
  renderer["castShadows"] = false;
  add(j, "components", std::move(renderer));
  // The AI cars' navigation mesh covers the streets and squares.
  if (g.kind == GroundPiece::Kind::Road || g.kind == GroundPiece::Kind::Crossing || g.kind == GroundPiece::Kind::Plaza)
    add(j, "components", walkableSurface());
  return j;
}

OJson building(const Building& b) {
  OJson j = object(b.name, b.center);
  j["tag"] = "Building";
  add(j, "components", boxCollider(b.size));
  Look walls = plain(Form::Box, b.size, b.tint);
  walls.texture = "facade";
  walls.textureTile = 8.0;
  Look roof = plain(Form::Box, {b.size.x + 0.4, 0.5, b.size.z + 0.4}, b.tint * 0.45);
  roof.offset = {0.0, b.size.y / 2.0, 0.0};
  add(j, "components", meshRenderer(walls, {roof}));
  return j;
}

// The wedge's faces, matching the renderer's unit wedge: full height at local +z.
std::vector<V3> wedgeTriangles(V3 s) {
  const double x = s.x / 2, y = s.y / 2, z = s.z / 2;
  const V3 bl{-x, -y, -z}, br{x, -y, -z}, fl{-x, -y, z}, fr{x, -y, z}, tl{-x, y, z}, tr{x, y, z};
  return {bl, fr, br, bl, fl, fr,   // bottom
          bl, br, tr, bl, tr, tl,   // slope
          fl, tl, tr, fl, tr, fr,   // back wall
          bl, tl, fl, br, fr, tr};  // sides
}

OJson ramp(const Ramp& r) {
  OJson j = object(r.name, r.center, r.yaw);
  j["tag"] = "CITY";
  add(j, "components", meshCollider(wedgeTriangles(r.size)));
  add(j, "components", meshRenderer(plain(Form::Wedge, r.size, {0.95, 0.75, 0.2})));
  return j;
}

OJson pond(const Pond& p) {
  // Named, not tagged: the tank's trigger handling looks water up by its object name.
  OJson j = object("Water", p.center);
  j["layer"] = "Water";
  add(j, "components", boxCollider(p.size, {0.0, -p.size.y / 4.0, 0.0}, true));
  Look surface = plain(Form::Plane, {p.size.x, 1.0, p.size.z}, {0.7, 0.85, 1.0});
  surface.texture = "water";
  surface.textureTile = 10.0;
  add(j, "components", meshRenderer(surface));
  return j;
}

OJson resetPath(const std::vector<Pose>& points) {
  // The root is a reset point too; the others are its children, placed relative to it.
  const Pose& root = points.front();
  OJson j = object("ResetPoint", root.position, root.yaw);
  // Half strength: the path zigzags over the whole city and would hide the data around it.
  add(j, "components", resetPathDrawing({0.95, 0.95, 0.95}, 0.5));
  for (std::size_t k = 1; k < points.size(); ++k)
    add(j, "children", object("Point" + std::to_string(k), points[k].position - root.position, points[k].yaw - root.yaw));
  return j;
}

// The colour's symbol stands in the ring's hole, in its plane; it has no collider, so it hides
// nothing from the trigger.
OJson symbol(Colour colour) {
  OJson j = object("Symbol" + std::string(symbolName(colour)), V3{0.0});
  j["euler"] = vec({-90.0, 0.0, 0.0});
  const std::vector<Look> looks = symbolLooks(colour, checkpointColour(colour));
  OJson renderer = meshRenderer(looks.front(), {looks.begin() + 1, looks.end()});
  renderer["castShadows"] = false;  // a thin sign in the air: its shadow would only cost the pass
  add(j, "components", std::move(renderer));
  return j;
}

OJson checkpoint(const Checkpoint& c) {
  OJson j = object(c.name, c.position, c.yaw);
  j["tag"] = std::string(checkpointTag(c.colour));
  add(j, "components", sphereTrigger(kCheckpointRadius));
  // The ring stands across the road, its hole along the driving direction.
  Look ring = plain(Form::Ring, {kRingDiameter, 0.45, kRingDiameter}, checkpointColour(c.colour));
  ring.euler = {90.0, 0.0, 0.0};
  ring.glowing = true;
  // A wider, faint ring around it reads as the glow, so the marker stands out against the
  // buildings from a distance.
  Look halo = plain(Form::Ring, {kRingDiameter + 1.2, 0.15, kRingDiameter + 1.2},
                    checkpointColour(c.colour) * 0.5 + V3{0.5});
  halo.euler = ring.euler;
  halo.glowing = true;
  halo.transparent = true;
  halo.alpha = 0.35;
  add(j, "components", meshRenderer(ring, {halo}));
  add(j, "children", symbol(c.colour));
  return j;
}

void writeNode(const OJson& node, int depth, std::string& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  if (!node.is_object() || !node.contains("children")) {
    out += indent + node.dump();
    return;
  }
  OJson head = node;
  head.erase("children");
  std::string text = head.dump();
  text.pop_back();  // reopen the object for its children
  out += indent + text + (head.size() > 0 ? "," : "") + "\"children\":[\n";
  const OJson& children = node["children"];
  for (std::size_t k = 0; k < children.size(); ++k) {
    writeNode(children[k], depth + 1, out);
    out += k + 1 < children.size() ? ",\n" : "\n";
  }
  out += indent + "]}";
}

OJson document(OJson root) { return {{"objects", OJson::array({std::move(root)})}}; }

}  // namespace

V3 checkpointColour(Colour c) {
  switch (c) {
    case Colour::Plain: return {0.75, 1.0, 1.0};
    case Colour::Red: return {1.0, 0.15, 0.1};
    case Colour::Green: return {0.15, 0.9, 0.2};
    case Colour::Yellow: return {1.0, 0.88, 0.1};
    case Colour::Blue: return {0.15, 0.35, 1.0};
    case Colour::Pink: return {1.0, 0.45, 0.8};
  }
  return {1.0, 1.0, 1.0};
}

OJson cityTemplate(const CityLayout& city) {
  OJson root = object("City", V3{0.0});
  OJson ground = object("Ground", V3{0.0});
  for (const GroundPiece& g : city.ground) add(ground, "children", groundPiece(g));
  OJson buildings = object("Buildings", V3{0.0});
  for (const Building& b : city.buildings) add(buildings, "children", building(b));
  OJson ramps = object("Ramps", V3{0.0});
  for (const Ramp& r : city.ramps) add(ramps, "children", ramp(r));
  OJson water = object("Ponds", V3{0.0});
  for (const Pond& p : city.ponds) add(water, "children", pond(p));
  add(root, "children", std::move(ground));
  add(root, "children", std::move(buildings));
  add(root, "children", std::move(ramps));
  add(root, "children", std::move(water));
  add(root, "children", object("StartPoint", city.start.position, city.start.yaw));
  add(root, "children", resetPath(city.resetPoints));
  return document(std::move(root));
}

OJson checkpointsTemplate(const std::vector<LevelCheckpoints>& levels) {
  OJson root = object("CheckPoints", V3{0.0});
  add(root, "components", checkpointSymbolSwitch());
  for (const LevelCheckpoints& l : levels) {
    OJson group = object("Level" + std::to_string(l.level), V3{0.0});
    for (const Checkpoint& c : l.checkpoints) add(group, "children", checkpoint(c));
    add(root, "children", std::move(group));
  }
  return document(std::move(root));
}

OJson freeCheckpointsTemplate(const std::vector<FreeCheckpoint>& rings) {
  OJson root = object("CheckPoints", V3{0.0});
  add(root, "components", checkpointSymbolSwitch());
  const struct {
    FreePlace place;
    const char* name;
  } groups[] = {{FreePlace::Road, "OnRoads"}, {FreePlace::Air, "OverRoads"}, {FreePlace::Roof, "OverRoofs"}};
  for (const auto& g : groups) {
    OJson group = object(g.name, V3{0.0});
    for (const FreeCheckpoint& c : rings)
      if (c.place == g.place) add(group, "children", checkpoint(c.ring));
    add(root, "children", std::move(group));
  }
  return document(std::move(root));
}

OJson aiPathsTemplate(const std::vector<WaypointLoop>& loops) {
  OJson root = object("AIPaths", V3{0.0});
  for (const WaypointLoop& loop : loops) {
    // A waypoint group's root is its first waypoint; the rest follow as its children.
    const V3 first = loop.points.front();
    OJson group = object(loop.name, first);
    for (std::size_t k = 1; k < loop.points.size(); ++k)
      add(group, "children", object("Waypoint" + std::to_string(k), loop.points[k] - first));
    add(root, "children", std::move(group));
  }
  return document(std::move(root));
}

std::string formatTemplate(const OJson& doc) {
  std::string out = "{\"objects\":[\n";
  const OJson& objects = doc["objects"];
  for (std::size_t k = 0; k < objects.size(); ++k) {
    writeNode(objects[k], 1, out);
    out += k + 1 < objects.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}

}  // namespace tw::citygen
