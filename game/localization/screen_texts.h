#pragma once
// What every screen's text component shares: a table from its text fields to the keys they
// show, the language switch from the stored choice, and the fill of every field from the kit.
#include <array>
#include <string_view>

#include "runtime/core/world.h"
#include "runtime/ui/ui_text.h"

namespace tw::game {

// One text field of a screen component and the key it shows.
template <class C>
struct TextField {
  std::string_view field;  // the registered field name
  Ref<UiText> C::*member;
  std::string_view key;
};

// Switches the kit to the stored language when it is one of the seven (any other value keeps
// the kit's language), then gives each element the kit's text for its key in whatever language
// is current.
void switchToStoredLanguage(World& world);
std::string textFor(World& world, std::string_view key);

template <class C, std::size_t N>
void fillTexts(World& world, C& component, const std::array<TextField<C>, N>& table) {
  switchToStoredLanguage(world);
  for (const TextField<C>& t : table)
    if (UiText* text = (component.*t.member).get()) text->setText(textFor(world, t.key));
}

template <class C, std::size_t N, class Builder>
void registerTextFields(Builder& builder, const std::array<TextField<C>, N>& table) {
  for (const TextField<C>& t : table) builder.field(std::string(t.field), t.member);
}

}  // namespace tw::game
