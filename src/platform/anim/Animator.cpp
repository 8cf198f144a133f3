/*
 * Turns a controller asset into running state for one object and steps it every frame. Bind copies
 * the asset's defaults into parameters and layers and lays out flat per-state tables; Update then
 * runs StepLayer on each layer and finally ApplyPose. Events and behaviour callbacks can call back
 * into Play, SetTrigger or SetController in the middle of a step. Code that runs them therefore
 * notes bindings_ and a layer's switches beforehand, compares afterwards, and stops if either
 * moved.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/anim/ControllerLibrary.h"
#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"

namespace ih {
namespace {

enum Callback { kEnter, kUpdate, kExit };

// Beyond this many state switches inside one another's callbacks the behaviours are looping.
constexpr int kMaxSwitchDepth = 16;
// A frame fires at most this many passes of a looping state's events (a tiny length or a huge speed).
constexpr double kMaxPassesPerFrame = 16;
// Farther than this from the player a pose is written every kFarPoseFrames frames (15 a second at 60).
constexpr float kFarPoseDistance = 20;
constexpr int kFarPoseFrames = 4;
constexpr const char* kFocusTag = "Player";

// Maps total normalised time to a place within the state: at 2.3 a looping state samples 0.3,
// while one that plays once holds its end at 1.
double LocalTime(const StateDef& state, double time) {
  return state.loop ? time - std::floor(time) : std::min(time, 1.0);
}

}  // namespace

// These names are what an animation event can send, so an event may switch the very machine that
// is firing it.
void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Op<&Animator::PlayOp>("Play");
  t.Op<&Animator::SetTriggerOp>("SetTrigger");
}

void Animator::Awake() {
  Bind();
}

void Animator::Start() {
  // The controller field may be assigned directly after Awake has bound. Rebinding only on a
  // difference keeps an unchanged machine from being built twice.
  if (controller != boundController_) Bind();
}

void Animator::SetController(std::string name) {
  controller = std::move(name);
  Bind();
}

// ---------------------------------------------------------------------------------------------------------
// Binding: a machine instance for this object.

void Animator::Unbind() {
  // Parts go back to rest before their bindings are dropped, because ResolveParts later reads the
  // current transform as rest. Without this, a part resting at height 1 and posed 0.5 higher would
  // rest at 1.5 under the next machine.
  for (PartBinding& p : parts_)
    if (GameObject* obj = p.object.get()) {
      obj->transform().SetLocalPosition(p.restPosition);
      obj->transform().SetLocalRotation(p.restRotation);
      obj->transform().SetLocalScale(p.restScale);
    }
  machine_.reset();
  params_.clear();
  layers_.clear();
  parts_.clear();
  partsResolved_ = false;
  stateBase_.clear();
  behaviourRange_.clear();
  eventBase_.clear();
  behaviours_.clear();
  eventWarned_.clear();
  warnedParams_.clear();
}

void Animator::Bind() {
  Unbind();
  // Counted before the early returns, so a frame in progress also stops when the new binding ends
  // up with no machine.
  ++bindings_;
  boundController_ = controller;
  if (controller.empty()) return;
  ControllerLibrary::Result result = ControllerLibrary::Current().Get(controller);
  if (!result.controller) {
    if (result.firstFailure)
      Log("Animator on '" + gameObject().name() + "': " + result.error + "; state machine disabled");
    // Records that the fault switched the component off, so a later bind that succeeds switches it
    // on again.
    offForFault_ = true;
    SetEnabled(false);
    return;
  }
  machine_ = std::move(result.controller);
  if (offForFault_) {
    offForFault_ = false;
    SetEnabled(true);
  }
  const AnimatorController& m = *machine_;

  params_.resize(m.parameters.size());
  for (size_t i = 0; i < m.parameters.size(); ++i) {
    const ParamDef& def = m.parameters[i];
    params_[i] = {def.defaultFloat, def.defaultInt, def.defaultBool, 0};
  }

  size_t eventCount = 0;
  for (size_t l = 0; l < m.layers.size(); ++l) {
    const LayerDef& layer = m.layers[l];
    LayerState& ls = layers_.emplace_back();
    ls.state = layer.defaultState;
    ls.weight = l == 0 ? 1.0f : layer.weight;
    // A layer's base is the number of states in the layers before it. With layers of 3 and 2
    // states the bases are 0 and 3, so state 1 of the second layer is entry 4 in both
    // behaviourRange_ and eventBase_.
    stateBase_.push_back(static_cast<int>(behaviourRange_.size()));
    for (const StateDef& state : layer.states) {
      const auto begin = static_cast<uint32_t>(behaviours_.size());
      for (const BehaviourDef& def : state.behaviours) {
        std::unique_ptr<StateBehaviour> b = StateBehaviourRegistry::Create(def.type);
        std::string error;
        // The asset's fields were checked when it loaded; this only fails if the type changed since.
        if (!b || !ReadFieldsFromJson(
                      *def.fields, [&](FieldVisitor& v) { b->Fields(v); }, error)) {
          Warn("state '" + state.name + "' behaviour " + def.type + " skipped" +
               (error.empty() ? "" : ": " + error));
          // A skipped behaviour takes no slot: the state's range just gets shorter, and a state
          // with none ends with begin equal to end.
          continue;
        }
        behaviours_.push_back(std::move(b));
      }
      behaviourRange_.emplace_back(begin, static_cast<uint32_t>(behaviours_.size()));
      // Events are numbered across the whole machine: states with 2, 0 and 3 events get bases 0, 2
      // and 2, and eventWarned_ holds 5 flags.
      eventBase_.push_back(static_cast<uint32_t>(eventCount));
      eventCount += state.events.size();
    }
  }
  eventWarned_.assign(eventCount, false);
  // The scratch arrays are sized once per binding, so ApplyPose can index them by channel without
  // allocating.
  pose_.resize(m.channels.size());
  sum_.resize(m.channels.size());
  cover_.resize(m.channels.size());
}

// Rest poses are taken when the machine first runs, so a model finished after the Animator was added
// (templates, code building primitives) rests as built.
void Animator::ResolveParts() {
  partsResolved_ = true;
  const AnimatorController& m = *machine_;
  // Entries stay parallel to the asset's part list because channels refer to parts by index. A
  // part that is not found keeps its entry with a null object.
  parts_.assign(m.parts.size(), PartBinding{});
  for (size_t i = 0; i < m.parts.size(); ++i) {
    Transform* at = &transform();
    const std::string& path = m.parts[i];
    // Walks one name per turn, taking the first child that matches. For "arm/hand" the segments
    // start at 0 and 4; the last end is clamped to 8, so start becomes 9 and the loop ends.
    for (size_t start = 0; at && start <= path.size();) {
      const size_t end = std::min(path.find('/', start), path.size());
      const std::string_view segment(path.data() + start, end - start);
      Transform* next = nullptr;
      for (Transform* child : at->children())
        if (child->gameObject().name() == segment) {
          next = child;
          break;
        }
      at = next;
      start = end + 1;
    }
    if (!at) {
      Warn("no part '" + path + "' below the object; its tracks are skipped");
      continue;
    }
    PartBinding& p = parts_[i];
    p.object = &at->gameObject();
    p.restPosition = at->localPosition();
    p.restRotation = at->localRotation();
    p.restScale = at->localScale();
  }
  // Gives each part the index of the channel that drives each property; -1 remains where nothing
  // does, and WritePart leaves that property alone.
  for (size_t c = 0; c < m.channels.size(); ++c) {
    PartBinding& p = parts_[m.channels[c].part];
    switch (m.channels[c].property) {
      case TrackProperty::Position:
        p.position = static_cast<int>(c);
        break;
      case TrackProperty::Rotation:
        p.rotation = static_cast<int>(c);
        break;
      case TrackProperty::Scale:
        p.scale = static_cast<int>(c);
        break;
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// The frame.

void Animator::Update() {
  const float dt = Time().deltaTime;
  if (!machine_ || dt <= 0) return;
  if (!partsResolved_) ResolveParts();
  // Copied before the loop because a rebind replaces layers_, after which the layer number belongs
  // to another machine.
  const uint32_t binding = bindings_;
  for (int l = 0; l < layerCount(); ++l) {
    StepLayer(l, dt);
    // A callback may have disabled the machine or swapped its asset.
    if (!enabled() || bindings_ != binding) return;
  }
  if (PoseDue()) ApplyPose();
}

// Keeps its own frame counts, so it must be called once per frame. The player's distance is looked
// up on every fourth call and the answer reused in between.
bool Animator::PoseDue() {
  if (--focusCheckIn_ < 0) {
    const Vec3 at = transform().position();
    if (!posePhased_) {
      // Where the object first stands spreads the far poses over the frames, the same in every run.
      posePhased_ = true;
      const auto cell = static_cast<int>(std::floor(at.x) * 7 + std::floor(at.z) * 13);
      // The remainder of a negative number is negative in C++, so it is shifted into 0 to 3: a
      // cell of -5 gives -1, then 3.
      framesSincePose_ = ((cell % kFarPoseFrames) + kFarPoseFrames) % kFarPoseFrames;
    }
    focusCheckIn_ = kFarPoseFrames - 1;
    const GameObject* focus = RT().FindWithTag(kFocusTag);
    // With no player found the offset is zero, which counts as near, so the pose is written every
    // frame.
    Vec3 away = focus ? at - focus->transform().position() : Vec3(0);
    // Only distance along the ground counts; height is ignored.
    away.y = 0;
    farFromFocus_ = glm::dot(away, away) > kFarPoseDistance * kFarPoseDistance;
  }
  // The count moves only while far. A starting phase of 3 poses at once, a phase of 0 on the
  // fourth frame.
  if (farFromFocus_ && ++framesSincePose_ < kFarPoseFrames) return false;
  framesSincePose_ = 0;
  return true;
}

// Gives passes per second: a state 2 seconds long at speed 1.5 advances 0.75 a second. A negative
// speed parameter counts as 0, so it can stop the state but not reverse it.
float Animator::StateRate(const StateDef& state) const {
  float speed = state.speed;
  if (state.speedParam >= 0) speed *= std::max(0.0f, params_[state.speedParam].f);
  return speed / state.length;
}

// The order matters: pending enter callbacks, time, events, transitions, then update callbacks. A
// transition taken here ends the layer's frame, so the new state gets its first update callback on
// the next frame.
void Animator::StepLayer(int layer, float dt) {
  LayerState& ls = layers_[layer];
  const uint32_t binding = bindings_;
  if (!ls.entered) {
    EnterCurrent(layer);
    if (bindings_ != binding) return;
  }
  // Looked up only after the enter callbacks, since one of them may have moved the layer to
  // another state.
  const StateDef& state = State(layer, ls.state);
  const double from = ls.time;
  ls.time += dt * StateRate(state);
  // The state being left keeps its own clock so its pose goes on moving during the fade. Clearing
  // fromState here lets transitions be tested in the same frame the fade ends.
  if (ls.fromState >= 0) {
    ls.fromTime += dt * StateRate(State(layer, ls.fromState));
    ls.blendElapsed += dt;
    if (ls.blendElapsed >= ls.blendDuration) ls.fromState = -1;
  }
  if (!FireEvents(layer, from, ls.time)) return;
  if (ls.fromState < 0)
    if (const TransitionDef* t = ReadyTransition(layer, from, ls.time)) {
      TakeTransition(layer, *t);
      return;
    }
  CallBehaviours(layer, ls.state, ls.time, kUpdate);
}

// Fires the events whose time was passed this frame, once per pass. False when a receiver switched the
// state, disabled the machine or swapped its asset: the rest of this layer's frame is then dropped.
bool Animator::FireEvents(int layer, double from, double to) {
  LayerState& ls = layers_[layer];
  const StateDef& state = State(layer, ls.state);
  // An event exactly at the starting time fires only on the first step after a switch. Later, the
  // previous frame has already fired it, because its upper bound was inclusive.
  const bool inclusive = ls.freshTime;
  ls.freshTime = false;
  if (state.events.empty() || to <= from) return true;
  const uint32_t switches = ls.switches;
  const uint32_t binding = bindings_;
  // Looping events sit at pass plus event time. Going from 1.9 to 2.3 covers passes 1 and 2, so an
  // event at 0.2 is skipped at 1.2 and fires at 2.2. A jump from 0 to 100 starts at pass 84 and
  // drops the earlier ones.
  const double firstPass = state.loop ? std::max(std::floor(from), std::floor(to) - kMaxPassesPerFrame) : 0;
  const double lastPass = state.loop ? std::floor(to) : 0;
  for (double pass = firstPass; pass <= lastPass; ++pass) {
    for (size_t i = 0; i < state.events.size(); ++i) {
      const EventDef& e = state.events[i];
      const double at = pass + e.time;
      // Leaving the loop here relies on the events being sorted by time.
      if (at > to) break;
      if (at < from || (at == from && !inclusive)) continue;
      const bool received = gameObject().SendMessage(e.op, e.arg);
      // Must come before any further use of ls, state or e: a rebind has emptied layers_ and
      // released this machine.
      if (bindings_ != binding) return false;
      if (!received) {
        const uint32_t index = eventBase_[stateBase_[layer] + ls.state] + static_cast<uint32_t>(i);
        if (!eventWarned_[index]) {
          eventWarned_[index] = true;
          Warn("no component offers '" + e.op + "' for the event of state '" + state.name + "'");
        }
      }
      if (ls.switches != switches || !enabled()) return false;
    }
  }
  return true;
}

const TransitionDef* Animator::ReadyTransition(int layer, double from, double to) const {
  const LayerDef& def = machine_->layers[layer];
  const int current = layers_[layer].state;
  const StateDef& state = def.states[current];
  for (const TransitionDef& t : def.anyState) {
    // Without this test, an any-state transition on a bool that stays true would restart its own
    // target again and again.
    if (t.to == current && !t.canTransitionToSelf) continue;
    if (ConditionsHold(t) && ExitReached(state, t, from, to)) return &t;
  }
  for (const TransitionDef& t : state.transitions)
    if (ConditionsHold(t) && ExitReached(state, t, from, to)) return &t;
  return nullptr;
}

// All conditions must hold, so an empty list holds at once and leaves the decision to the exit
// time.
bool Animator::ConditionsHold(const TransitionDef& t) const {
  for (const ConditionDef& c : t.conditions) {
    const ParamValue& p = params_[c.param];
    const bool isInt = machine_->parameters[c.param].type == ParamType::Int;
    bool holds = false;
    switch (c.mode) {
      case CondMode::Equals:
        holds = p.i == c.value;
        break;
      case CondMode::NotEquals:
        holds = p.i != c.value;
        break;
      case CondMode::Greater:
        // Ints compare with the condition's whole-number value, other types with its float
        // threshold.
        holds = isInt ? p.i > c.value : p.f > c.threshold;
        break;
      case CondMode::Less:
        holds = isInt ? p.i < c.value : p.f < c.threshold;
        break;
      case CondMode::If:
        holds = p.b;
        break;
      case CondMode::IfNot:
        holds = !p.b;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Exit times of 1 or more, and those of states that play once, are reached once. A looping state's exit
// time below 1 comes round on every pass; a frame that steps over it still counts.
bool Animator::ExitReached(const StateDef& state, const TransitionDef& t, double from, double to) const {
  if (!t.hasExitTime) return true;
  if (!state.loop || t.exitTime >= 1) return to >= t.exitTime;
  const double pass = std::floor(to);
  // Second case below, with exit time 0.9 and a frame from 1.85 to 2.05: the new pass is only at
  // 0.05, but 1.85 lies before 1.9, so the exit was stepped over and counts. In the first pass
  // there is no earlier pass to look at.
  if (to - pass >= t.exitTime) return true;
  return pass >= 1 && from < pass - 1 + t.exitTime;
}

void Animator::TakeTransition(int layer, const TransitionDef& t) {
  // Only triggers this transition tests are used up. They are cleared before the switch so that
  // one set again by an exit or enter callback survives.
  for (const ConditionDef& c : t.conditions)
    if (machine_->parameters[c.param].type == ParamType::Trigger) params_[c.param].b = false;
  SwitchState(layer, t.to, t.blend, 0);
}

// Moves all layer state to the target first, then runs the exit callbacks of the old state and the
// enter callbacks of the new one, so callbacks that query the Animator already see the target as
// current.
void Animator::SwitchState(int layer, int state, float blend, double startTime) {
  if (switchDepth_ >= kMaxSwitchDepth) {
    Warn("state behaviours keep switching states on layer " + std::to_string(layer) + "; stopped at '" +
         State(layer, state).name + "'");
    return;
  }
  LayerState& ls = layers_[layer];
  // The old values are copied because they are overwritten below and still needed for the exit
  // callbacks.
  const int from = ls.state;
  const double fromTime = ls.time;
  const bool wasEntered = ls.entered;
  const uint32_t switches = ++ls.switches;
  const uint32_t binding = bindings_;
  // Zero blend is a hard cut. Switching during a fade replaces its source with the state current
  // until now, so the older source drops out of the pose.
  ls.fromState = blend > 0 ? from : -1;
  ls.fromTime = fromTime;
  ls.blendElapsed = 0;
  ls.blendDuration = blend;
  ls.state = state;
  ls.time = startTime;
  ls.freshTime = true;
  ls.entered = false;
  ++switchDepth_;
  // A state whose enter callbacks never ran gets no exit either, for example the default state
  // when Play is called before the first Update.
  if (wasEntered) CallBehaviours(layer, from, fromTime, kExit);
  // An exit callback may have switched on; then that switch owns the layer.
  if (bindings_ == binding && layers_[layer].switches == switches) EnterCurrent(layer);
  --switchDepth_;
}

void Animator::EnterCurrent(int layer) {
  LayerState& ls = layers_[layer];
  // Set before the callbacks, so a behaviour that switches state from its enter callback still
  // gets its exit callback.
  ls.entered = true;
  CallBehaviours(layer, ls.state, ls.time, kEnter);
}

void Animator::CallBehaviours(int layer, int state, double time, int which) {
  const auto [begin, end] = behaviourRange_[stateBase_[layer] + state];
  if (begin == end) return;
  // Built once, so every behaviour in this round is told the same time even if an earlier one
  // changes the layer.
  const StateInfo info = MakeInfo(layer, state, time);
  const uint32_t switches = layers_[layer].switches;
  const uint32_t binding = bindings_;
  for (uint32_t i = begin; i < end; ++i) {
    StateBehaviour& b = *behaviours_[i];
    if (which == kEnter)
      b.OnStateEnter(*this, info, layer);
    else if (which == kUpdate)
      b.OnStateUpdate(*this, info, layer);
    else
      b.OnStateExit(*this, info, layer);
    // Entering and updating stop once a behaviour leaves the state; every exit callback still runs.
    if (bindings_ != binding) return;
    if (which != kExit && layers_[layer].switches != switches) return;
  }
}

StateInfo Animator::MakeInfo(int layer, int state, double time) const {
  const StateDef& def = State(layer, state);
  StateInfo info;
  info.name = def.name;
  info.nameHash = def.hash;
  info.length = def.length;
  // This is the asset's speed alone; the speed parameter that StateRate applies is not included.
  info.speed = def.speed;
  info.loop = def.loop;
  info.normalizedTime = time;
  return info;
}

// Every layer blends its current state (and, during a cross-fade, the state it leaves) into per-channel
// values; an override layer pulls the channels its states drive toward them by its weight, an additive
// layer adds its offsets. Channels are offsets from rest, so a state that leaves a channel alone counts
// as rest for it.
void Animator::ApplyPose() {
  const AnimatorController& m = *machine_;
  for (size_t c = 0; c < m.channels.size(); ++c) pose_[c] = m.channels[c].RestValue();
  for (int l = 0; l < layerCount(); ++l) {
    const LayerDef& def = m.layers[l];
    const LayerState& ls = layers_[l];
    if (ls.weight <= 0 || def.channels.empty()) continue;
    for (int c : def.channels) {
      // Clears only this layer's channels, which relies on that list naming every channel its
      // states' tracks write.
      sum_[c] = Vec3(0);
      cover_[c] = 0;
    }
    const bool fading = ls.fromState >= 0 && ls.blendDuration > 0;
    // The two states' weights add up to 1, so a channel driven by both reaches full cover and one
    // driven by a single state gets only that state's share.
    const float w = fading ? std::clamp(ls.blendElapsed / ls.blendDuration, 0.0f, 1.0f) : 1.0f;
    Accumulate(def.states[ls.state], ls.time, w);
    if (fading) Accumulate(def.states[ls.fromState], ls.fromTime, 1 - w);
    for (int c : def.channels) {
      const float cover = cover_[c];
      // No state playing now drives this channel, so what lower layers gave it stands, and the
      // division below never meets zero.
      if (cover <= 0) continue;
      if (def.blending == LayerBlending::Override) {
        // Dividing by cover gives the states' average, and cover then limits the pull. A lone
        // state at value 4 and weight 0.25 has sum 1 and average 4; over a pose of 0 at full layer
        // weight the result is 1.
        pose_[c] += (sum_[c] / cover - pose_[c]) * (ls.weight * cover);
      } else {
        // Takes the rest value out so that only the difference is added: with rest 1, a value of
        // 1.2 at full cover and layer weight 0.5 adds 0.1.
        pose_[c] += (sum_[c] - m.channels[c].RestValue() * cover) * ls.weight;
      }
    }
  }
  for (PartBinding& p : parts_) {
    GameObject* obj = p.object.get();
    if (!obj) continue;
    WritePart(p, obj->transform(), p.position >= 0 ? pose_[p.position] : Vec3(0),
              p.rotation >= 0 ? pose_[p.rotation] : Vec3(0), p.scale >= 0 ? pose_[p.scale] : Vec3(1));
  }
}

// Writes only what differs from what the part holds, so still parts (and their subtrees) stay clean.
void Animator::WritePart(PartBinding& p, Transform& t, Vec3 position, Vec3 angles, Vec3 scale) {
  if (p.position >= 0) {
    // Positions add to rest and scales multiply it, so an offset of 0 or a factor of 1 gives the
    // rest pose.
    const Vec3 local = p.restPosition + position;
    if (local != t.localPosition()) t.SetLocalPosition(local);
  }
  if (p.rotation >= 0) {
    // Someone else may have turned the part since: the pose holds all the same.
    if (!p.hasWritten || angles != p.poseAngles || t.localRotation() != p.written) {
      // The pose is multiplied on the right, so its angles turn the part about its own rested
      // axes.
      t.SetLocalRotation(p.restRotation * EulerDegrees(angles));
      p.poseAngles = angles;
      // Read back from the transform, so the next comparison is with exactly what the part
      // reports.
      p.written = t.localRotation();
      p.hasWritten = true;
    }
  }
  if (p.scale >= 0) {
    const Vec3 local = p.restScale * scale;
    if (local != t.localScale()) t.SetLocalScale(local);
  }
}

void Animator::Accumulate(const StateDef& state, double time, float weight) {
  // A state with no weight must add no cover either, as at the very start of a fade.
  if (weight <= 0) return;
  const float t = static_cast<float>(LocalTime(state, time));
  for (const TrackDef& track : state.tracks) {
    sum_[track.channel] += track.Sample(t) * weight;
    cover_[track.channel] += weight;
  }
}

// ---------------------------------------------------------------------------------------------------------
// States and layers.

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!machine_) return;
  const int index = machine_->FindState(layer, state);
  if (index < 0) {
    Warn("Play: no state '" + std::string(state) + "' on layer " + std::to_string(layer));
    return;
  }
  // Times above 1 are kept as passes already made: starting at 2.3 puts an exit time of 1.5 behind
  // the state at once. Exit and enter callbacks normally run before this returns.
  SwitchState(layer, index, 0, std::max(0.0f, normalizedTime));
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
  if (!machine_) return;
  const int index = machine_->FindState(layer, state);
  if (index < 0) {
    Warn("CrossFade: no state '" + std::string(state) + "' on layer " + std::to_string(layer));
    return;
  }
  // Fading to the current state works too: the old time goes on in fromTime while the new pass
  // starts at 0.
  SwitchState(layer, index, std::max(0.0f, seconds), 0);
}

const std::string& Animator::CurrentStateName(int layer) const {
  static const std::string none;
  // Unbind empties layers_, so the layer check also covers having no machine. The name returned
  // belongs to the machine; copy it if it must outlast a rebind.
  return ValidLayer(layer) ? State(layer, layers_[layer].state).name : none;
}

bool Animator::IsInState(std::string_view state, int layer) const {
  return ValidLayer(layer) && State(layer, layers_[layer].state).name == state;
}

bool Animator::IsInTransition(int layer) const {
  return ValidLayer(layer) && layers_[layer].fromState >= 0;
}

double Animator::NormalizedTime(int layer) const {
  return ValidLayer(layer) ? layers_[layer].time : 0;
}

StateInfo Animator::CurrentStateInfo(int layer) const {
  return ValidLayer(layer) ? MakeInfo(layer, layers_[layer].state, layers_[layer].time) : StateInfo{};
}

int Animator::GetLayerIndex(std::string_view name) const {
  if (!machine_) return -1;
  for (size_t l = 0; l < machine_->layers.size(); ++l)
    if (machine_->layers[l].name == name) return static_cast<int>(l);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  return ValidLayer(layer) ? layers_[layer].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // A layer at weight 0 still runs its states, events and callbacks; only its pose is left out.
  if (ValidLayer(layer) && layer > 0) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Parameters. Without a machine (no asset, or a broken one already reported) they are quietly absent.

Animator::ParamValue* Animator::Param(ParamRef ref, ParamType a, ParamType b) const {
  if (!machine_) return nullptr;
  if (ref.index >= 0) {
    const ParamType type = machine_->parameters[ref.index].type;
    // The pointer goes into params_, so it must not be kept across a rebind.
    if (type == a || type == b) return &params_[ref.index];
  }
  // A name is reduced to its hash, the same number StringToHash gives, so asking by name and by id
  // share one warning. The list is searched only after a failed lookup and is emptied on rebind.
  const int key = ref.name.empty() ? ref.id : AnimHash(ref.name);
  if (std::find(warnedParams_.begin(), warnedParams_.end(), key) != warnedParams_.end()) return nullptr;
  warnedParams_.push_back(key);
  std::string what = ref.name.empty() ? "with id " : "'";
  if (ref.name.empty())
    what += std::to_string(ref.id);
  else
    what.append(ref.name).append("'");
  if (ref.index < 0)
    Warn(std::string("no ") + ParamTypeName(a) + " parameter " + what);
  else
    Warn("parameter " + what + " is " + ParamTypeName(machine_->parameters[ref.index].type) + ", not " +
         ParamTypeName(a));
  return nullptr;
}

void Animator::WriteInt(ParamRef ref, int value) {
  if (ParamValue* p = Param(ref, ParamType::Int, ParamType::Int)) p->i = value;
}
int Animator::ReadInt(ParamRef ref) const {
  const ParamValue* p = Param(ref, ParamType::Int, ParamType::Int);
  // A missing or mistyped parameter reads as zero, and writes to it do nothing.
  return p ? p->i : 0;
}
void Animator::WriteFloat(ParamRef ref, float value) {
  if (ParamValue* p = Param(ref, ParamType::Float, ParamType::Float)) {
    p->f = value;
    // Drops speed left from damped writes, so the next damped call starts from a standstill at the
    // new value.
    p->velocity = 0;
  }
}
void Animator::WriteFloatDamped(ParamRef ref, float value, float dampTime, float dt) {
  ParamValue* p = Param(ref, ParamType::Float, ParamType::Float);
  if (!p) return;
  if (dampTime <= 0) {
    p->f = value;
    p->velocity = 0;
  } else {
    // The velocity is stored with the parameter, so the motion carries on smoothly from one call
    // to the next.
    p->f = SmoothDamp(p->f, value, p->velocity, dampTime, dt);
  }
}
float Animator::ReadFloat(ParamRef ref) const {
  const ParamValue* p = Param(ref, ParamType::Float, ParamType::Float);
  return p ? p->f : 0;
}
void Animator::WriteBool(ParamRef ref, bool value) {
  if (ParamValue* p = Param(ref, ParamType::Bool, ParamType::Bool)) p->b = value;
}
bool Animator::ReadBool(ParamRef ref) const {
  const ParamValue* p = Param(ref, ParamType::Bool, ParamType::Trigger);
  return p && p->b;
}
void Animator::WriteTrigger(ParamRef ref, bool set) {
  if (ParamValue* p = Param(ref, ParamType::Trigger, ParamType::Trigger)) p->b = set;
}

void Animator::Warn(const std::string& what) const {
  Log("Animator on '" + gameObject().name() + "': " + what);
}

}  // namespace ih
