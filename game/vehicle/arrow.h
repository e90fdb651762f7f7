#pragma once
// The guidance arrow: points its forward axis at a checkpoint of the colour the stored career
// level counts. Where a level counts two colours it follows only the first row that matches.
#include <optional>
#include <string_view>

#include "runtime/core/tag_lookup.h"

namespace tw::game {

// The tag the arrow searches in `level`, or none (levels above the table keep their target).
std::optional<std::string_view> arrowTagForLevel(int level);

class Arrow : public Component {
 public:
  bool lookat = true;  // the arrow turns only while set
  Ref<Object> foo;     // the checkpoint pointed at; empty once its colour is collected

  void onFrame() override;

 private:
  TagLookup target_;
};

// Registers Arrow with its fields.
void registerArrowType(TypeRegistry& types);

}  // namespace tw::game
