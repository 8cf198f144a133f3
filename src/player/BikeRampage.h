// Smashes the "rampage" objects the hover-bike rides into, as the mech does: the object is shoved along
// the bike's heading (and a little up) and thrown up and off its line the harder the faster the bike
// comes, an impact sounds, a second later it blows up for 5 to 9 points of
// the level's score (MyGameManager) with the explosion sound, and 4 s after that it is gone.
// Each object the bike hits gets an explosion of its own (a fast bike often hits several within that
// second) and scores once, however often it is touched again before it is gone.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ih {
class Rigidbody;
}

namespace game {

class BikeRampage final : public ih::Component {
 public:
  static constexpr size_t kTracked = 16;  // objects hit and not yet gone

  // Objects hit whose explosion is still to come.
  int pending() const;

  void Awake() override;
  void OnContactBegin(const ih::Contact& contact) override;
  void Update() override;

 private:
  struct Smash {
    ih::Ref<ih::GameObject> target;
    double explodesAt = 0;
    bool exploded = false;
  };

  Smash* SlotFor(const ih::GameObject& target);
  void Knock(ih::Rigidbody& body, const ih::GameObject& target);

  ih::Ref<ih::Rigidbody> bike_;
  std::array<Smash, kTracked> smashes_{};
};

}  // namespace game
