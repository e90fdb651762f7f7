#pragma once
// The symbol each checkpoint colour carries inside its ring, so that a player who cannot tell
// the colours apart still knows which rings count. The game's own colour table names the same
// symbols (game/vehicle/checkpoint_symbols.h); the content tests hold the two together.
#include <string_view>
#include <vector>

#include "tools/citygen/emit_components.h"
#include "tools/citygen/layout.h"

namespace tw::citygen {

// "Circle", "Triangle", "Square", "Diamond", "Star" or "Cross"; the symbol's object is named
// "Symbol" followed by it.
std::string_view symbolName(Colour c);

// The symbol as flat pieces: a dark outline and a light face in the colour's tint, lying in the
// xz-plane of the symbol's object with +z up and the thickness along y, so that the object
// turned by -90 degrees about x stands in the ring's plane and reads from both sides.
std::vector<Look> symbolLooks(Colour c, V3 ringColour);

}  // namespace tw::citygen
