#pragma once
// Registers the render components with a world's type registry. Field names as scene files
// write them:
//   MeshRenderer: shape ("none", "box", "cylinder", "sphere", "wedge", "plane", "ring"),
//                 size [x,y,z], segments, inner, position [x,y,z] (offset of the main shape),
//                 euler, color [r,g,b(,a)], texture (name under content/textures), textureTile,
//                 transparent, unlit, emissive, castShadows, parts [ PART, ... ]
//     PART:       { "shape", "size", "segments", "inner", "position", "euler", "color",
//                   "texture", "textureTile", "transparent", "unlit", "emissive" }
//   Camera:       fov, near, far, clearColor, sky
//   Light:        color, intensity, shadows
//   RenderSettings: ambientColor, fogColor, fogDensity, skyTopColor, skyHorizonColor,
//                 skyGroundColor, shadows, shadowDistance
namespace tw {

class TypeRegistry;

void registerRenderTypes(TypeRegistry& types);

}  // namespace tw
