// Plays a state machine asset on its object: holds the parameters, runs each layer's current state in game
// time, fires animation events and state behaviours, takes transitions and drives the parts' poses.
//
// Each frame, per layer: advance the state's time, fire its events, check transitions (any-state first,
// then the current state's, in asset order; the first whose conditions hold and whose exit time is reached
// wins), then apply the blended pose of all layers. Exit and enter callbacks run when a transition is
// taken, that is when its cross-fade starts; no further transition is taken until the cross-fade ends, and
// only the state faded to fires events. Far from the player (the active object tagged "Player") the pose
// is written every few frames, where nobody sees the difference; time, events and transitions still run
// every frame. Disabling the component freezes the machine (no time, events or
// transitions); so does a time scale of 0. Parameters exist once the machine is bound: when the object
// wakes, or at SetController.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/core/GameObject.h"

namespace ih {

class Animator final : public Component {
 public:
  // Asset name: assets/anim/<controller>.json.
  std::string controller;

  void Fields(FieldVisitor& v) override { v("controller", controller); }
  static void Describe(TypeBuilder<Animator>& t);

  void Awake() override;
  void Start() override;
  void Update() override;

  // Switches to another asset: the parts return to rest and the new machine starts in its default states.
  void SetController(std::string name);
  // The machine being played; null without a controller or when its asset is broken.
  const AnimatorController* machine() const { return machine_.get(); }

  // ---- parameters (by name, or by the id StringToHash gives, which costs no hashing) ----
  static int StringToHash(std::string_view name) { return AnimHash(name); }
  bool HasParameter(std::string_view name) const { return Find(name).index >= 0; }
  bool HasParameter(int id) const { return Find(id).index >= 0; }
  void SetInteger(std::string_view name, int value) { WriteInt(Find(name), value); }
  void SetInteger(int id, int value) { WriteInt(Find(id), value); }
  int GetInteger(std::string_view name) const { return ReadInt(Find(name)); }
  int GetInteger(int id) const { return ReadInt(Find(id)); }
  void SetFloat(std::string_view name, float value) { WriteFloat(Find(name), value); }
  void SetFloat(int id, float value) { WriteFloat(Find(id), value); }
  // Moves the parameter toward `value`, arriving in about `dampTime` seconds (call once a frame with its dt).
  void SetFloat(std::string_view name, float value, float dampTime, float dt) {
    WriteFloatDamped(Find(name), value, dampTime, dt);
  }
  void SetFloat(int id, float value, float dampTime, float dt) {
    WriteFloatDamped(Find(id), value, dampTime, dt);
  }
  float GetFloat(std::string_view name) const { return ReadFloat(Find(name)); }
  float GetFloat(int id) const { return ReadFloat(Find(id)); }
  void SetBool(std::string_view name, bool value) { WriteBool(Find(name), value); }
  void SetBool(int id, bool value) { WriteBool(Find(id), value); }
  // Also reads whether a trigger is set.
  bool GetBool(std::string_view name) const { return ReadBool(Find(name)); }
  bool GetBool(int id) const { return ReadBool(Find(id)); }
  // A trigger stays set until a transition that tests it is taken, or until it is reset.
  void SetTrigger(std::string_view name) { WriteTrigger(Find(name), true); }
  void SetTrigger(int id) { WriteTrigger(Find(id), true); }
  void ResetTrigger(std::string_view name) { WriteTrigger(Find(name), false); }
  void ResetTrigger(int id) { WriteTrigger(Find(id), false); }

  // ---- states ----
  // Switches at once to the state (restarting it if it is current), at a normalised time.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // Switches to the state and cross-fades the pose over `seconds`.
  void CrossFade(std::string_view state, float seconds, int layer = 0);
  // Empty for a layer that does not exist or a machine that is not playing.
  const std::string& CurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Passes through the current state so far: 2.3 is 30 % into its third pass.
  double NormalizedTime(int layer = 0) const;
  StateInfo CurrentStateInfo(int layer = 0) const;

  // ---- layers ----
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  // The base layer always plays at full weight.
  void SetLayerWeight(int layer, float weight);

 private:
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;      // bools and triggers
    float velocity = 0;  // damped SetFloat
  };
  struct LayerState {
    int state = 0;
    double time = 0;     // normalised, total
    int fromState = -1;  // cross-fade source, -1 when none
    double fromTime = 0;
    float blendElapsed = 0;
    float blendDuration = 0;
    float weight = 1;
    bool entered = false;   // the current state's enter callbacks have run
    bool freshTime = true;  // events at exactly `time` have not fired yet
    uint32_t switches = 0;  // bumped on every state change; callbacks may switch states under us
  };
  struct PartBinding {
    Ref<GameObject> object;
    Vec3 restPosition{0};
    Quat restRotation{1, 0, 0, 0};
    Vec3 restScale{1};
    int position = -1, rotation = -1, scale = -1;  // channels driving it
    // The rotation last written and the pose angles it was made from: a pose that holds still is neither
    // converted nor written again while the part keeps what was written.
    Vec3 poseAngles{0};
    Quat written{1, 0, 0, 0};
    bool hasWritten = false;
  };

  void Bind();
  void Unbind();
  void ResolveParts();
  void StepLayer(int layer, float dt);
  bool FireEvents(int layer, double from, double to);
  const TransitionDef* ReadyTransition(int layer, double from, double to) const;
  bool ConditionsHold(const TransitionDef& t) const;
  bool ExitReached(const StateDef& state, const TransitionDef& t, double from, double to) const;
  void TakeTransition(int layer, const TransitionDef& t);
  void SwitchState(int layer, int state, float blend, double startTime);
  void EnterCurrent(int layer);
  void CallBehaviours(int layer, int state, double time, int which);
  bool PoseDue();
  void ApplyPose();
  static void WritePart(PartBinding& part, Transform& t, Vec3 position, Vec3 angles, Vec3 scale);
  void Accumulate(const StateDef& state, double time, float weight);
  float StateRate(const StateDef& state) const;
  StateInfo MakeInfo(int layer, int state, double time) const;
  const StateDef& State(int layer, int state) const { return machine_->layers[layer].states[state]; }
  bool ValidLayer(int layer) const { return layer >= 0 && layer < static_cast<int>(layers_.size()); }

  // A parameter as asked for: its index (-1 when the machine has none such) and how it was named.
  struct ParamRef {
    int index;
    int id;
    std::string_view name;  // empty when asked for by id
  };
  ParamRef Find(std::string_view name) const {
    return {machine_ ? machine_->FindParameter(name) : -1, 0, name};
  }
  ParamRef Find(int id) const { return {machine_ ? machine_->FindParameter(id) : -1, id, {}}; }
  // The parameter's value when it has type `a` or `b`; otherwise warns once and gives null.
  ParamValue* Param(ParamRef ref, ParamType a, ParamType b) const;
  void WriteInt(ParamRef ref, int value);
  int ReadInt(ParamRef ref) const;
  void WriteFloat(ParamRef ref, float value);
  void WriteFloatDamped(ParamRef ref, float value, float dampTime, float dt);
  float ReadFloat(ParamRef ref) const;
  void WriteBool(ParamRef ref, bool value);
  bool ReadBool(ParamRef ref) const;
  void WriteTrigger(ParamRef ref, bool set);
  void Warn(const std::string& what) const;

  // Operations for scene bindings and animation events.
  void PlayOp(const std::string& state) { Play(state); }
  void SetTriggerOp(const std::string& name) { SetTrigger(name); }

  std::shared_ptr<const AnimatorController> machine_;
  std::string boundController_;
  bool offForFault_ = false;  // disabled because its asset was broken, not by its owner
  uint32_t bindings_ = 0;     // bumped on every (re)bind
  int switchDepth_ = 0;
  mutable std::vector<ParamValue> params_;
  std::vector<LayerState> layers_;
  std::vector<PartBinding> parts_;
  bool partsResolved_ = false;
  // Flat per-state tables: index stateBase_[layer] + state.
  std::vector<int> stateBase_;
  std::vector<std::pair<uint32_t, uint32_t>> behaviourRange_;
  std::vector<uint32_t> eventBase_;
  std::vector<std::unique_ptr<StateBehaviour>> behaviours_;
  std::vector<bool> eventWarned_;
  mutable std::vector<int> warnedParams_;
  // Frames until the next look at the player's distance, whether it was far, and frames since the last
  // pose written, staggered between animators so the far ones do not all pose on the same frame.
  int focusCheckIn_ = 0;
  bool farFromFocus_ = false;
  bool posePhased_ = false;
  int framesSincePose_ = 0;
  // Pose scratch, one entry per channel.
  std::vector<Vec3> pose_;
  std::vector<Vec3> sum_;
  std::vector<float> cover_;
};

}  // namespace ih
