/*
 * Converts animation clips between JSON and keyframe tracks, and samples those tracks at a given
 * time. Parsing goes from file to clip to track to channel; each level passes down a description
 * of where it is, so an error names the exact key, and the first error ends the parse. The readers
 * also establish what sampling relies on: present channels have at least one key, times are finite
 * and do not decrease, and quaternions have unit length.
 */
#include "runtime/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

using Json = nlohmann::json;

// Finds the first key later than t and mixes it with the one before. Needs at least one key and a
// t that is not NaN; the two end tests then guarantee a neighbour on both sides. With keys at 0
// and 2, t = 0.5 mixes at 0.25. Where two inner keys share a time, the later one applies from that
// time on, which makes a sudden jump.
template <class V, class Mix>
V sampleKeys(const std::vector<Keyframe<V>>& keys, float t, Mix mix) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe<V>& k) { return x < k.time; });
  const Keyframe<V>& a = *(next - 1);
  const Keyframe<V>& b = *next;
  const float span = b.time - a.time;
  return mix(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
}

// Requires exactly n numbers. On failure `out` may be partly filled, so callers must not use it.
bool readFloats(const Json& j, float* out, std::size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
    // A JSON number can be too large for a float, such as 1e39, and turn into infinity.
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

// Reads [[time, value], ...]; `read` turns the value array into V.
template <class V, class Read>
std::string readKeys(const Json& j, const std::string& where, std::vector<Keyframe<V>>& out, Read read) {
  if (!j.is_array() || j.empty()) return where + " expects a non-empty array of [time, value] keys";
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string at = where + " key " + std::to_string(i);
    const Json& k = j[i];
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return at + " expects [time, value]";
    Keyframe<V> key;
    key.time = k[0].get<float>();
    if (!std::isfinite(key.time) || key.time < 0) return at + ": time must be a number of seconds, 0 or more";
    // Equal times are accepted, since a pair of them expresses a jump.
    if (!out.empty() && key.time < out.back().time) return at + ": times must not decrease";
    if (!read(k[1], key.value)) return at + ": bad value";
    out.push_back(key);
  }
  return {};
}

// Writes three floats starting at v.x, so it depends on x, y and z lying next to each other in
// Vec3.
bool readVec3(const Json& j, Vec3& v) { return readFloats(j, &v.x, 3); }
bool readEuler(const Json& j, Quat& q) {
  Vec3 e;
  if (!readVec3(j, e)) return false;
  // Each key becomes a quaternion by itself, so turns between keys take the shorter arc: from 0 to
  // 270 degrees about one axis runs 90 degrees the other way. A longer turn needs keys in between.
  q = math::fromEuler(e);
  return true;
}
bool readQuat(const Json& j, Quat& q) {
  float f[4];
  if (!readFloats(j, f, 4)) return false;
  // The JSON order is x, y, z, w, but the constructor takes w first.
  const Quat raw(f[3], f[0], f[1], f[2]);
  // A length near zero gives no direction to normalize.
  if (glm::length(raw) < 1e-6f) return false;
  q = glm::normalize(raw);
  return true;
}

std::string readTrack(const Json& j, const std::string& where, AnimationTrack& t) {
  if (!j.is_object()) return where + " expects an object";
  static const char* known[] = {"path", "position", "euler", "rotation", "scale"};
  // Refusing unknown keys makes a misspelt channel an error instead of a track that silently does
  // not move.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) == std::end(known))
      return where + ": unknown key '" + it.key() + "'";
  if (!j.contains("path") || !j["path"].is_string()) return where + " expects a \"path\" string";
  t.path = j["path"].get<std::string>();
  const std::string named = where + " '" + t.path + "'";
  // Both fill t.rotation, and readKeys() appends, so the two lists would run together.
  if (j.contains("euler") && j.contains("rotation")) return named + ": give \"euler\" or \"rotation\", not both";
  std::string err;
  if (j.contains("position") && !(err = readKeys(j["position"], named + " position", t.position, readVec3)).empty())
    return err;
  if (j.contains("euler") && !(err = readKeys(j["euler"], named + " euler", t.rotation, readEuler)).empty()) return err;
  if (j.contains("rotation") && !(err = readKeys(j["rotation"], named + " rotation", t.rotation, readQuat)).empty())
    return err;
  if (j.contains("scale") && !(err = readKeys(j["scale"], named + " scale", t.scale, readVec3)).empty()) return err;
  return {};
}

// Keys are in time order, so the last one is the latest; an empty channel counts as 0.
template <class V>
float lastKey(const std::vector<Keyframe<V>>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace

Vec3 AnimationTrack::positionAt(float t) const {
  return sampleKeys(position, t, [](Vec3 a, Vec3 b, float u) { return math::lerp(a, b, u); });
}
Quat AnimationTrack::rotationAt(float t) const {
  return sampleKeys(rotation, t, [](Quat a, Quat b, float u) { return math::slerp(a, b, u); });
}
Vec3 AnimationTrack::scaleAt(float t) const {
  return sampleKeys(scale, t, [](Vec3 a, Vec3 b, float u) { return math::lerp(a, b, u); });
}

ClipResult parseAnimationClip(const Json& j) {
  if (!j.is_object()) return {nullptr, "an animation clip expects an object"};
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    return {nullptr, "an animation clip expects a \"name\""};
  auto clip = std::make_shared<AnimationClip>();
  clip->name = j["name"].get<std::string>();
  const std::string where = "clip '" + clip->name + "'";
  if (j.contains("speed")) {
    if (!j["speed"].is_number() || !std::isfinite(j["speed"].get<float>())) return {nullptr, where + ": \"speed\" expects a number"};
    clip->speed = j["speed"].get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) return {nullptr, where + ": \"loop\" expects true or false"};
    clip->loop = j["loop"].get<bool>();
  }
  if (!j.contains("tracks") || !j["tracks"].is_array()) return {nullptr, where + " expects a \"tracks\" array"};
  float lastTime = 0.0f;
  for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
    AnimationTrack t;
    std::string err = readTrack(j["tracks"][i], where + " track " + std::to_string(i), t);
    if (!err.empty()) return {nullptr, err};
    lastTime = std::max({lastTime, lastKey(t.position), lastKey(t.rotation), lastKey(t.scale)});
    clip->tracks.push_back(std::move(t));
  }
  clip->length = lastTime;
  if (j.contains("length")) {
    const Json& l = j["length"];
    if (!l.is_number() || !std::isfinite(l.get<float>()) || l.get<float>() < 0)
      return {nullptr, where + ": \"length\" expects a number of seconds, 0 or more"};
    // A longer length is fine: with the last key at 2 and length 3, the final pose holds for one
    // second before the clip ends or loops. A shorter one would leave keys that playback never
    // reaches.
    if (l.get<float>() < lastTime)
      return {nullptr, where + ": \"length\" " + std::to_string(l.get<float>()) + " ends before its last key at " +
                           std::to_string(lastTime)};
    clip->length = l.get<float>();
  }
  return {std::move(clip), {}};
}

// Writes the format parseAnimationClip() reads. Rotations come out as quaternions even if they
// were given as euler angles, and empty channels are left out because the parser refuses an empty
// key array.
Json animationClipToJson(const AnimationClip& clip) {
  auto v3 = [](Vec3 v) { return Json::array({v.x, v.y, v.z}); };
  Json tracks = Json::array();
  for (const AnimationTrack& t : clip.tracks) {
    Json tj = {{"path", t.path}};
    auto keys = [](const auto& ks, auto enc) {
      Json a = Json::array();
      // Json::array is spelled out because a plain brace list of pairs that start with strings
      // would become an object.
      for (const auto& k : ks) a.push_back(Json::array({k.time, enc(k.value)}));
      return a;
    };
    if (!t.position.empty()) tj["position"] = keys(t.position, v3);
    if (!t.rotation.empty()) tj["rotation"] = keys(t.rotation, [](Quat q) { return Json::array({q.x, q.y, q.z, q.w}); });
    if (!t.scale.empty()) tj["scale"] = keys(t.scale, v3);
    tracks.push_back(std::move(tj));
  }
  return {{"name", clip.name}, {"length", clip.length}, {"speed", clip.speed}, {"loop", clip.loop}, {"tracks", tracks}};
}

ClipFileResult parseAnimationFile(const Json& doc) {
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
    return {{}, "expects an object with a \"clips\" array"};
  ClipFileResult r;
  for (const Json& c : doc["clips"]) {
    ClipResult one = parseAnimationClip(c);
    // One bad clip rejects the whole file, including the clips already read.
    if (!one.ok()) return {{}, one.error};
    r.clips.push_back(std::move(one.clip));
  }
  return r;
}

}  // namespace tw
