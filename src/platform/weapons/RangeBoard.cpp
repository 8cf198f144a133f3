/*
 * Counts the targets still standing and the pool's active pieces each frame, and rewrites a label
 * only when its number differs from the one last shown. ResetRange starts over by loading the
 * active scene again.
 */
#include "platform/weapons/RangeBoard.h"

#include <cstdio>

#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/weapons/Destructible.h"
#include "platform/weapons/Fragment.h"

namespace ih {

void RangeBoard::Fields(FieldVisitor& v) {
  v("targets", targets);
  v("targetsLabel", targetsLabel);
  v("piecesLabel", piecesLabel);
}

void RangeBoard::Describe(TypeBuilder<RangeBoard>& t) {
  t.Op<&RangeBoard::ResetRange>("ResetRange");
}

int RangeBoard::standing() const {
  int n = 0;
  // An empty reference adds 0 here yet still counts in targets.size(), so six entries with one
  // empty and one destroyed show "4 / 6".
  for (const Ref<Destructible>& target : targets) n += target && !target->destroyed();
  return n;
}

void RangeBoard::ResetRange() {
  RT().LoadScene(RT().activeScene());
}

void RangeBoard::Update() {
  char text[24];
  if (const int now = standing(); now != shownStanding_) {
    shownStanding_ = now;
    std::snprintf(text, sizeof text, "%d / %d", now, static_cast<int>(targets.size()));
    if (Text* label = targetsLabel.get()) label->text.assign(text);
  }
  // Without a pool the count is 0; asking through Of would create one.
  const FragmentPool* pool = RT().Service<FragmentPool>();
  if (const int pieces = pool ? static_cast<int>(pool->aliveCount()) : 0; pieces != shownPieces_) {
    shownPieces_ = pieces;
    std::snprintf(text, sizeof text, "%d", pieces);
    if (Text* label = piecesLabel.get()) label->text.assign(text);
  }
}

}  // namespace ih
