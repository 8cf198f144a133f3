// A state machine asset as loaded from assets/anim/NAME.json: parameters, layers, states with procedural
// poses, transitions, animation events and state behaviour specs. Immutable once loaded and shared by every
// Animator that plays it; all cross references are indices so playing it needs no name lookups.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Math.h"

namespace ih {

// Id of a parameter or state name (32-bit FNV-1a); stable across runs, so game code may keep it in a field.
int AnimHash(std::string_view name);

enum class ParamType : uint8_t { Int, Float, Bool, Trigger };
const char* ParamTypeName(ParamType type);

struct ParamDef {
  std::string name;
  int hash = 0;
  ParamType type = ParamType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class CondMode : uint8_t { Equals, NotEquals, Greater, Less, If, IfNot };

struct ConditionDef {
  int param = 0;
  CondMode mode = CondMode::If;
  float threshold = 0;  // Greater / Less on floats and ints
  int value = 0;        // Equals / NotEquals on ints
};

struct TransitionDef {
  int to = 0;
  std::vector<ConditionDef> conditions;
  bool hasExitTime = false;
  float exitTime = 0;                // normalised time of the source state
  float blend = 0;                   // seconds of cross-fade
  bool canTransitionToSelf = false;  // any-state transitions only
};

// What a pose track drives on its part. Values are offsets from the part's rest pose: position added,
// Euler degrees applied after the rest rotation, scale multiplied.
enum class TrackProperty : uint8_t { Position, Rotation, Scale };

struct Keyframe {
  float time = 0;  // normalised, 0..1
  Vec3 value{0};
};

struct TrackDef {
  int channel = 0;
  bool smooth = false;
  std::vector<Keyframe> keys;  // ascending time, at least one
  Vec3 Sample(float t) const;
};

// One (part, property) pair driven by some track of the machine.
struct ChannelDef {
  int part = 0;
  TrackProperty property = TrackProperty::Position;
  Vec3 RestValue() const { return property == TrackProperty::Scale ? Vec3(1) : Vec3(0); }
};

struct EventDef {
  float time = 0;  // normalised, 0..1
  std::string op;
  Arg arg;
};

struct BehaviourDef {
  std::string type;
  std::shared_ptr<const nlohmann::json> fields;  // the behaviour's JSON object, "type" included
};

struct StateDef {
  std::string name;
  int hash = 0;
  float length = 1;  // seconds per pass at speed 1
  float speed = 1;
  int speedParam = -1;  // float parameter multiplying `speed`, or -1
  bool loop = false;
  std::vector<TrackDef> tracks;
  std::vector<EventDef> events;  // ascending time
  std::vector<TransitionDef> transitions;
  std::vector<BehaviourDef> behaviours;
};

enum class LayerBlending : uint8_t { Override, Additive };

struct LayerDef {
  std::string name;
  float weight = 1;
  LayerBlending blending = LayerBlending::Override;
  int defaultState = 0;
  std::vector<StateDef> states;
  std::vector<TransitionDef> anyState;
  std::vector<int> channels;  // every channel some state of this layer drives
};

class AnimatorController {
 public:
  std::string name;
  std::vector<ParamDef> parameters;
  std::vector<LayerDef> layers;
  std::vector<std::string> parts;  // object paths relative to the machine's object
  std::vector<ChannelDef> channels;

  // Index of the parameter with this id, or -1.
  int FindParameter(int hash) const;
  // Index of the parameter with this name (checked against the name, not only the id), or -1.
  int FindParameter(std::string_view name) const;
  int FindState(int layer, std::string_view name) const;
  int FindState(int layer, int hash) const;
  // Builds the id table; false when two parameter names share an id.
  bool IndexParameters(std::string& clash);

 private:
  struct Slot {
    int hash = 0;
    int index = -1;
  };
  std::vector<Slot> paramTable_;  // open addressing, power-of-two size
};

}  // namespace ih
