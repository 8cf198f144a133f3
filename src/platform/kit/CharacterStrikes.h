// The player character's melee blows: light blows that chain (a press during one queues the next, up to a
// third, stronger finisher; a press soon after one continues the chain), and a heavy blow that may cut
// short a light blow's recovery but not its swing. Each blow hurts the fighters in a sphere in front of
// the character during its hit window, each of them once. A Listener hears when a blow begins (to pay
// for it, turn, animate and swing) and when it first lands.
#pragma once

#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/kit/BlowTimer.h"

namespace ih {

class Collider;
class EnemyAI;
class GameObject;
class TuningCheck;

enum class StrikeKind { None, Light, Heavy };

struct StrikeTuning {
  float lightDamage = 10;
  float heavyDamage = 26;
  float finisherDamageScale = 1.5f;  // the third light blow of a chain
  float lightDuration = 0.5f;        // seconds of one light blow (its state's length)
  float heavyDuration = 0.95f;
  Vec2 lightHitWindow{0.35f, 0.6f};  // normalised time of the blow in which it hurts
  Vec2 heavyHitWindow{0.45f, 0.7f};
  float comboWindow = 0.35f;  // seconds after a light blow in which the next one continues the chain
  float strikeReach = 1.1f;   // centre of the hit sphere in front of the character
  float strikeHeight = 1.2f;  // and above its feet
  float strikeRadius = 0.9f;
  float heavyRadiusScale = 1.3f;

  void Fields(FieldVisitor& v);
  void Check(const TuningCheck& check);
};

class CharacterStrikes {
 public:
  class Listener {
   public:
    virtual void OnBlowBegun(StrikeKind kind, int comboStep) = 0;
    virtual void OnBlowLanded(StrikeKind kind, int comboStep) = 0;

   protected:
    ~Listener() = default;
  };

  CharacterStrikes(const StrikeTuning& tuning, Listener& listener);

  // The caller decides whether the character may strike at all (standing, on the ground, able to pay).
  void Light();
  void Heavy();
  // Ends the blow under way, if any (a hit, a fall, the character switched off).
  void Cancel();
  // One frame of the blow under way; `self` is the striking character.
  void Update(float dt, GameObject& self);

  bool active() const { return kind_ != StrikeKind::None; }
  StrikeKind kind() const { return kind_; }
  // 1..3 during a light blow of a chain, 0 otherwise.
  int comboStep() const { return kind_ == StrikeKind::Light ? comboStep_ : 0; }

 private:
  struct Blow {
    float duration;
    Vec2 window;
    float damage;
    float radius;
  };
  Blow Current() const;
  void Begin(StrikeKind kind, int comboStep);
  void End();
  void DealHits(GameObject& self);

  const StrikeTuning& t_;
  Listener& listener_;
  StrikeKind kind_ = StrikeKind::None;
  int comboStep_ = 0;
  BlowTimer timer_;
  float sinceLightEnded_ = 1e6f;
  bool chainQueued_ = false;  // a light press during a light blow: the next one follows it
  std::vector<Collider*> overlap_;
  std::vector<Ref<EnemyAI>> struck_;  // fighters hurt by the current blow (each once)
};

}  // namespace ih
