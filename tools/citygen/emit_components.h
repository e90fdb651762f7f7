#pragma once
// The components of the generated objects, as scene-file JSON. This file and its .cpp are the
// only places that know component type names and field names, so a renamed field is a change
// here and nowhere else.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/citygen/road_grid.h"

namespace tw::citygen {

using OJson = nlohmann::ordered_json;

// The procedural shapes the generated content draws with.
enum class Form { Box, Wedge, Ring, Plane, Cylinder };

struct Look {
  Form form = Form::Box;
  V3 size{1.0};
  V3 offset{0.0};    // inside the object
  V3 euler{0.0};     // of the shape inside the object, degrees
  V3 colour{1.0};
  int segments = 0;        // round shapes: divisions around the axis; 0 keeps the renderer's default
  std::string texture;     // under content/textures; empty for plain colour
  double textureTile = 0;  // metres per repeat; 0 stretches once over the shape
  bool glowing = false;    // lit by itself, so markers read from far away
  bool transparent = false;
  double alpha = 1.0;
};

OJson boxCollider(V3 size, V3 center = V3{0.0}, bool trigger = false);
OJson sphereTrigger(double radius);
// Static triangle geometry, three corners per triangle, in the object's frame.
OJson meshCollider(const std::vector<V3>& triangles);
OJson meshRenderer(const Look& main, const std::vector<Look>& extraParts = {});
// The editor view's drawing of a reset path, on the path's root, in `colour` at `alpha`.
OJson resetPathDrawing(V3 colour, double alpha);
// Marks a surface the navigation mesh may walk on.
OJson walkableSurface();
// Shows or hides the checkpoint symbols under its object as the player's setting says.
OJson checkpointSymbolSwitch();

// Rounds to centimetres (and hundredths of a degree), so files stay small and diffs readable.
double tidy(double v);
OJson vec(V3 v);

}  // namespace tw::citygen
