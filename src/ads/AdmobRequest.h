// The request every AdMob load uses, built the same way by both AdMob adapters.
#pragma once

#include "platform/adnet/AdMobClient.h"

namespace game {

inline ih::admob::AdRequest AdmobRequest() {
  return ih::admob::AdRequest::Builder()
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}

}  // namespace game
