#include "app/replay/state_hash.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "app/replay/tracked_prefs.h"
#include "runtime/input/input_system.h"
#include "runtime/physics/rigidbody.h"

namespace tw::app {
namespace {

// splitmix64's finaliser: each word changes every bit of the running hash.
uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

class Hasher {
 public:
  void word(uint64_t w) { h_ = mix(h_ ^ w); }
  void number(double d) { word(std::bit_cast<uint64_t>(d)); }
  void number(float f) { word(std::bit_cast<uint32_t>(f)); }
  void vec(Vec3 v) {
    number(v.x);
    number(v.y);
    number(v.z);
  }
  void quat(Quat q) {
    number(q.w);
    number(q.x);
    number(q.y);
    number(q.z);
  }
  void text(std::string_view s) {
    word(s.size());
    for (std::size_t i = 0; i < s.size(); i += 8) {
      uint64_t w = 0;
      std::memcpy(&w, s.data() + i, std::min<std::size_t>(8, s.size() - i));
      word(w);
    }
  }
  // Tags keep [1,[2]] apart from [[1],2], and 1 apart from 1.0 and true.
  void json(const Json& j) {
    word(static_cast<uint64_t>(j.type()));
    switch (j.type()) {
      case Json::value_t::boolean: word(j.get<bool>()); break;
      case Json::value_t::number_integer: word(static_cast<uint64_t>(j.get<int64_t>())); break;
      case Json::value_t::number_unsigned: word(j.get<uint64_t>()); break;
      case Json::value_t::number_float: number(j.get<double>()); break;
      case Json::value_t::string: text(j.get_ref<const std::string&>()); break;
      case Json::value_t::array:
        word(j.size());
        for (const Json& e : j) json(e);
        break;
      case Json::value_t::object:
        word(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
          text(it.key());
          json(it.value());
        }
        break;
      default: break;
    }
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0x6A09E667F3BCC908ull;
};

void hashComponent(Hasher& h, const Component& c) {
  const TypeInfo& type = c.type();
  h.text(type.name);
  h.word(c.enabled());
  // Registered fields of the type and of every base it derives from; what only a development
  // view draws is not state. A derived type's record already holds its base's fields, so those
  // are hashed twice; hashing them once would change every hash recorded so far, which the
  // golden files compare against, so it stays this way.
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.get && !f.viewOnly) h.json(f.get(c));
  if (const auto* body = dynamic_cast<const Rigidbody*>(&c)) {
    h.vec(body->velocity());
    h.vec(body->angularVelocity());
  }
}

}  // namespace

uint64_t stateHash(const World& world, const TrackedPrefs* prefs) {
  Hasher h;
  const Time& t = world.time();
  h.word(t.frame);
  h.number(t.gameTime);
  h.number(t.timeScale);
  h.number(world.physicsTimeOwed());
  world.forEachObject([&](Object& o) {
    h.text(o.name());
    h.word(o.activeSelf());
    h.word(o.markedForRemoval());
    h.word(o.children().size());
    const Transform& tr = o.transform();
    h.vec(tr.localPosition());
    h.quat(tr.localRotation());
    h.vec(tr.localScale());
    h.word(o.components().size());
    for (const auto& c : o.components()) hashComponent(h, *c);
    return true;
  });
  // What the player holds: a changed input shows from the next frame on, even in a frame
  // without a physics step.
  if (const InputSystem* input = world.system<InputSystem>()) {
    const InputState& s = input->state();
    for (const std::string& k : s.heldKeys()) h.text(k);
    h.number(s.padStickX());
    h.number(s.padStickY());
    h.number(s.tilt());
    for (const auto& [id, at] : s.pointers()) {
      h.word(static_cast<uint64_t>(static_cast<int64_t>(id)));
      h.number(at.x);
      h.number(at.y);
    }
  }
  if (prefs)
    for (const auto& [key, value] : prefs->touched()) {
      h.text(key);
      h.word(static_cast<uint64_t>(static_cast<int64_t>(value)));
    }
  return h.value();
}

std::string hashText(uint64_t hash) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

}  // namespace tw::app
