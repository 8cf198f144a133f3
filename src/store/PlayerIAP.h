// The stats asset: the committed stats of every character, in store order. It is a shared asset of the
// run (assets/data/NAME.json, loaded once by PlayerIAPLibrary); scene fields name it with PlayerIAPRef.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace game {

struct IAPItem {
  float speed = 0;
  float weight = 0;
  float inAirSpeed = 0;
  float wheelieSpeed = 0;
  float leanSpeed = 0;
  float textureids = 0;      // the paint job in use, by its place in the liveries catalogue
  float bikerTextureId = 0;  // the pilot skin in use, likewise (both written by the hangar)

  void Fields(ih::FieldVisitor& v) {
    v("speed", speed);
    v("weight", weight);
    v("inAirSpeed", inAirSpeed);
    v("wheelieSpeed", wheelieSpeed);
    v("leanSpeed", leanSpeed);
    v("textureids", textureids);
    v("bikerTextureId", bikerTextureId);
  }
};

struct PlayerIAP {
  std::vector<IAPItem> mPlayer;

  // The committed stats of character `character` (store order); null when the asset has no such entry.
  const IAPItem* Committed(int character) const {
    return character >= 0 && static_cast<size_t>(character) < mPlayer.size() ? &mPlayer[character] : nullptr;
  }

  void Fields(ih::FieldVisitor& v) { v("mPlayer", mPlayer); }
};

// A stats asset named in a scene file ("playerIap": "PlayerIAP"); resolved through the library of the run.
struct PlayerIAPRef {
  std::string asset;
  static constexpr const char* kAssetName = "stats";

  explicit operator bool() const { return !asset.empty(); }
  // The loaded asset; an empty one (reported once) when it cannot be read.
  PlayerIAP& get() const;
  PlayerIAP* operator->() const { return &get(); }
};

}  // namespace game
