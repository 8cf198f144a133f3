/*
 * Hashes names to ids, looks up parameters and states, and samples keyframe tracks.
 * IndexParameters has to run once the parameter list is final, because both FindParameter forms
 * read the table it builds and answer -1 while that table is empty. States have no such table, so
 * FindState scans the layer's list.
 */
#include "platform/anim/AnimatorController.h"

#include <bit>

namespace ih {

int AnimHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

const char* ParamTypeName(ParamType type) {
  switch (type) {
    case ParamType::Int:
      return "int";
    case ParamType::Float:
      return "float";
    case ParamType::Bool:
      return "bool";
    case ParamType::Trigger:
      return "trigger";
  }
  return "?";
}

// Blends towards the first key at or after t from the key before it; outside the keys the end
// values hold. With smooth, u = 0.25 becomes 0.0625 * 2.5 = 0.15625.
Vec3 TrackDef::Sample(float t) const {
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& b = keys[i];
    if (t > b.time) continue;
    const Keyframe& a = keys[i - 1];
    const float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    if (smooth) u = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * u;
  }
  return keys.back().value;
}

bool AnimatorController::IndexParameters(std::string& clash) {
  // More than half of the slots stay empty, which is what ends the probe loops here and in
  // FindParameter: 3 parameters give bit_ceil(7) = 8 slots, none give 1.
  const size_t size = std::bit_ceil(parameters.size() * 2 + 1);
  paramTable_.assign(size, Slot{});
  for (size_t i = 0; i < parameters.size(); ++i) {
    const int hash = parameters[i].hash;
    size_t at = static_cast<uint32_t>(hash) & (size - 1);
    while (paramTable_[at].index >= 0) {
      if (paramTable_[at].hash == hash) {
        clash = "parameters '" + parameters[paramTable_[at].index].name + "' and '" + parameters[i].name +
                "' have the same id; rename one";
        return false;
      }
      at = (at + 1) & (size - 1);
    }
    paramTable_[at] = {hash, static_cast<int>(i)};
  }
  return true;
}

int AnimatorController::FindParameter(int hash) const {
  if (paramTable_.empty()) return -1;
  const size_t mask = paramTable_.size() - 1;
  for (size_t at = static_cast<uint32_t>(hash) & mask;; at = (at + 1) & mask) {
    const Slot& s = paramTable_[at];
    if (s.index < 0) return -1;
    if (s.hash == hash) return s.index;
  }
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  const int index = FindParameter(AnimHash(parameterName));
  // An id occurs once in the table, so this single comparison is enough to turn away another name
  // with the same id.
  return index >= 0 && parameters[index].name == parameterName ? index : -1;
}

int AnimatorController::FindState(int layer, std::string_view stateName) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const int hash = AnimHash(stateName);
  const std::vector<StateDef>& states = layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].hash == hash && states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const std::vector<StateDef>& states = layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

}  // namespace ih
