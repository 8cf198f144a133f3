/*
 * Names the alignments for fields and splits one into horizontal and vertical factors.
 */
#include "platform/ui/TextStyle.h"

namespace ih {

std::span<const EnumName> EnumNames(TextAlignment) {
  // The numbers repeat the enumerators' order, so change both together.
  static constexpr EnumName kNames[] = {
      {"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
      {"MiddleRight", 5}, {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8},
  };
  return kNames;
}

Vec2 AlignmentFactors(TextAlignment alignment) {
  // MiddleRight is 5: column 2 gives 1, row 1 gives 0.5.
  const int a = static_cast<int>(alignment);
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

}  // namespace ih
