#include "tools/citygen/checkpoint_symbol.h"

#include <cmath>

namespace tw::citygen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFaceDepth = 0.14;    // metres; the face stands out of the outline on both sides
constexpr double kOutlineDepth = 0.07;
constexpr double kOutline = 0.09;      // width of the dark edge, metres
const V3 kInk{0.06, 0.07, 0.09};

double radians(double degrees) { return degrees * kPi / 180.0; }

// One flat piece: a unit shape scaled to `width` (x) by `height` (z), turned by `turn` degrees
// counter-clockwise as seen with +x right and +z up, and moved to (x, z).
struct Piece {
  Form form = Form::Box;
  int segments = 0;
  double width = 1.0, height = 1.0;
  double x = 0.0, z = 0.0;
  double turn = 0.0;
};

Look look(const Piece& p, double depth, V3 colour) {
  Look l;
  l.form = p.form;
  l.segments = p.segments;
  l.size = {p.width, depth, p.height};
  l.offset = {p.x, 0.0, p.z};
  // A positive turn about y swings +z towards +x, the other way round from `turn`.
  if (p.turn != 0.0) l.euler = {0.0, std::fmod(360.0 - p.turn, 360.0), 0.0};
  l.colour = colour;
  l.glowing = true;
  return l;
}

// A prism of the renderer's unit cylinder with three sides has a corner on +x, the other two
// 120 degrees round: scaled, it is a spike from its base to that corner.
Piece spike(double angle, double baseDistance, double halfBase, double tipDistance) {
  const double length = tipDistance - baseDistance;
  Piece p{Form::Cylinder, 3, length / 0.75, halfBase / (0.5 * std::sin(radians(60.0)))};
  const double centre = baseDistance + 0.25 * p.width;
  p.x = centre * std::cos(radians(angle));
  p.z = centre * std::sin(radians(angle));
  p.turn = angle;
  return p;
}

// A five-pointed star, points up: a pentagon through the inner corners and a spike on each side.
std::vector<Piece> star(double outer, double inner) {
  std::vector<Piece> pieces{{Form::Cylinder, 5, 2 * inner, 2 * inner, 0.0, 0.0, 126.0 - 72.0}};
  for (int k = 0; k < 5; ++k)
    pieces.push_back(spike(90.0 + 72.0 * k, inner * std::cos(radians(36.0)), inner * std::sin(radians(36.0)), outer));
  return pieces;
}

// The outer and inner radius of the star whose edges lie `by` further out.
void grownStar(double outer, double inner, double by, double& grownOuter, double& grownInner) {
  const V3 tip{0.0, 0.0, outer};  // x, -, z: the point at 90 degrees
  const V3 corner{inner * std::cos(radians(126.0)), 0.0, inner * std::sin(radians(126.0))};
  const V3 edge = corner - tip;
  V3 normal{edge.z, 0.0, -edge.x};  // outward for this edge
  normal /= std::sqrt(normal.x * normal.x + normal.z * normal.z);
  const double reach = normal.x * tip.x + normal.z * tip.z + by;
  grownOuter = reach / normal.z;
  grownInner = reach / (normal.x * std::cos(radians(126.0)) + normal.z * std::sin(radians(126.0)));
}

// The symbol's outline pieces and face pieces.
void pieces(Colour c, std::vector<Piece>& outline, std::vector<Piece>& face) {
  const double o = kOutline;
  switch (c) {
    case Colour::Plain: {
      const double d = 1.75;
      face = {{Form::Cylinder, 32, d, d}};
      outline = {{Form::Cylinder, 32, d + 2 * o, d + 2 * o}};
      return;
    }
    case Colour::Red: {
      // Centred on its middle height rather than on its corners' circle.
      const double r = 1.0, grown = r + 2 * o, shift = -r / 4;
      face = {{Form::Cylinder, 3, 2 * r, 2 * r, 0.0, shift, 90.0}};
      outline = {{Form::Cylinder, 3, 2 * grown, 2 * grown, 0.0, shift, 90.0}};
      return;
    }
    case Colour::Green: {
      const double s = 1.45;
      face = {{Form::Box, 0, s, s}};
      outline = {{Form::Box, 0, s + 2 * o, s + 2 * o}};
      return;
    }
    case Colour::Blue: {
      // Taller than wide, so it never reads as a turned square.
      const double a = 0.7, b = 1.05, k = std::sqrt(a * a + b * b);
      face = {{Form::Cylinder, 4, 2 * a, 2 * b}};
      outline = {{Form::Cylinder, 4, 2 * (a + o * k / b), 2 * (b + o * k / a)}};
      return;
    }
    case Colour::Yellow: {
      const double outer = 1.0, inner = 0.42;
      double grownOuter = 0, grownInner = 0;
      grownStar(outer, inner, o, grownOuter, grownInner);
      face = star(outer, inner);
      outline = star(grownOuter, grownInner);
      return;
    }
    case Colour::Pink: {
      const double length = 1.8, width = 0.56;
      face = {{Form::Box, 0, width, length}, {Form::Box, 0, length, width}};
      outline = {{Form::Box, 0, width + 2 * o, length + 2 * o}, {Form::Box, 0, length + 2 * o, width + 2 * o}};
      return;
    }
  }
}

}  // namespace

std::string_view symbolName(Colour c) {
  switch (c) {
    case Colour::Plain: return "Circle";
    case Colour::Red: return "Triangle";
    case Colour::Green: return "Square";
    case Colour::Yellow: return "Star";
    case Colour::Blue: return "Diamond";
    case Colour::Pink: return "Cross";
  }
  return "Circle";
}

std::vector<Look> symbolLooks(Colour c, V3 ringColour) {
  std::vector<Piece> outline, face;
  pieces(c, outline, face);
  // A light tint of the ring's colour: the shape carries the meaning, the tint ties it to the ring.
  const V3 tint = ringColour * 0.3 + V3{0.7};
  std::vector<Look> looks;
  for (const Piece& p : outline) looks.push_back(look(p, kOutlineDepth, kInk));
  for (const Piece& p : face) looks.push_back(look(p, kFaceDepth, tint));
  return looks;
}

}  // namespace tw::citygen
