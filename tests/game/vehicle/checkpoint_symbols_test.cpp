// The checkpoint colours' symbols: six different shapes, pictures and names, and every ring in
// the generated content carries its own colour's symbol and is drawn in the colour that tints
// that symbol on the HUD, so what the panel shows is what the player finds in the world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "game/vehicle/checkpoint_colours.h"
#include "game/vehicle/checkpoint_symbols.h"
#include "runtime/core/reflection.h"

namespace tw::game {
namespace {

const std::filesystem::path kContent = TW_CONTENT_DIR;

TEST(CheckpointSymbolTable, SixColoursHaveSixDifferentSymbolsPicturesAndNames) {
  std::set<std::string_view> symbols, textures, names;
  for (const CheckpointLook& look : kCheckpointLooks) {
    symbols.insert(look.symbol);
    textures.insert(look.texture);
    names.insert(look.colourKey);
    EXPECT_TRUE(std::filesystem::exists(kContent / "textures" / (std::string(look.texture) + ".png"))) << look.texture;
  }
  EXPECT_EQ(symbols.size(), kCheckpointTags.size());
  EXPECT_EQ(textures.size(), kCheckpointTags.size());
  EXPECT_EQ(names.size(), kCheckpointTags.size());
}

// Every ring under the root, with its colour's index, whatever group it is in.
void rings(const Json& o, std::vector<std::pair<int, const Json*>>& out) {
  const int colour = checkpointTagIndex(o.value("tag", ""));
  if (colour >= 0) out.emplace_back(colour, &o);
  else if (o.contains("children"))
    for (const Json& c : o["children"]) rings(c, out);
}

TEST(CheckpointSymbolContent, EveryRingCarriesItsColoursSymbolUnderASwitch) {
  for (const char* file : {"templates/checkpoints.json", "templates/free_checkpoints.json"}) {
    SCOPED_TRACE(file);
    std::ifstream in(kContent / file);
    const Json root = Json::parse(in)["objects"][0];
    bool switched = false;
    for (const Json& c : root.value("components", Json::array())) switched |= c["type"] == "CheckpointSymbols";
    EXPECT_TRUE(switched) << "the setting could not hide these symbols";

    std::vector<std::pair<int, const Json*>> found;
    rings(root, found);
    std::map<int, int> perColour;
    for (const auto& [colour, ring] : found) {
      const CheckpointLook& look = kCheckpointLooks[static_cast<std::size_t>(colour)];
      ++perColour[colour];
      ASSERT_EQ((*ring)["children"].size(), 1u) << (*ring)["name"];
      EXPECT_EQ((*ring)["children"][0]["name"], std::string(kSymbolObjectPrefix) + std::string(look.symbol)) << (*ring)["name"];
      for (const Json& c : (*ring)["components"]) {
        if (c["type"] != "MeshRenderer") continue;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(c["color"][k].get<float>(), look.colour[k], 1e-3f) << (*ring)["name"];
      }
    }
    EXPECT_EQ(perColour.size(), kCheckpointTags.size());
  }
}

}  // namespace
}  // namespace tw::game
