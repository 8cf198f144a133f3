// A sound clip as components hold it: the clip's asset name, so scene files name clips by text
// ("clip": "hit1" is assets/sounds/hit1.wav or the generated sounds/hit1.wav). Loaded on first play.
#pragma once

#include <string>

namespace ih {

struct AudioClip {
  std::string asset;
  static constexpr bool kAssetName = true;

  explicit operator bool() const { return !asset.empty(); }
  bool operator==(const AudioClip&) const = default;
};

}  // namespace ih
