// What the benchmarks of the real game share: every game type registered once, with the log kept off the
// terminal, and runtime options over the game's assets.
#pragma once

#include "Game.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace ih::bench {

inline void RegisterGameTypes() {
  static const bool once = [] {
    SetLogToStderr(false);
    RegisterAllTypes();
    return true;
  }();
  (void)once;
}

inline RuntimeOptions GameAssets() {
  RuntimeOptions options;
  options.assetDir = IH_ASSET_DIR;
  options.extraAssetDirs = {IH_GENERATED_ASSET_DIR};
  return options;
}

}  // namespace ih::bench
