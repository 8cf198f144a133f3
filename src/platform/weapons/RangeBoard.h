// The weapons range's score board: how many of its breakable targets still stand, and how many thrown
// pieces are flying now; RESET (the operation ResetRange) sets the range up again.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ih {

class Destructible;
class Text;

class RangeBoard final : public Component {
 public:
  std::vector<Ref<Destructible>> targets;
  Ref<Text> targetsLabel;  // "4 / 6": standing of all
  Ref<Text> piecesLabel;   // pieces in the air or on the ground

  int standing() const;
  // Loads the range again, every target back in place.
  void ResetRange();

  void Fields(FieldVisitor& v) override;
  static void Describe(TypeBuilder<RangeBoard>& t);
  void Update() override;

 private:
  int shownStanding_ = -1;
  int shownPieces_ = -1;
};

}  // namespace ih
