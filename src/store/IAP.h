// One character of the store as the scene sets it up: the object shown on the stage (its name is the
// character's ownership key), its price in cash, five stats with the price of their next upgrade step,
// and two textures with their prices: what one of its paint jobs and one of its pilot skins cost (the
// looks themselves are the liveries catalogue's; the two textures are not read).
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace game {

struct IAP {
  ih::Ref<ih::GameObject> player;
  int price = 0;
  float speed = 0;
  int speedPrice = 0;
  float groundWeightFactor = 0;
  int groundWeightFactorPrice = 0;
  float inAirSpeedRotation = 0;
  int inAirSpeedRotationPrice = 0;
  float WheelieStrength = 0;
  int WheelieStrengthPrice = 0;
  float leanSpeed = 0;
  int leanSpeedPrice = 0;
  ih::TextureRef motorcycleTexture;
  int motorcycleTexturePrice = 0;
  ih::TextureRef bikerTexture;
  int bikerTexturePrice = 0;

  void Fields(ih::FieldVisitor& v) {
    v("player", player);
    v("price", price);
    v("speed", speed);
    v("speedPrice", speedPrice);
    v("groundWeightFactor", groundWeightFactor);
    v("groundWeightFactorPrice", groundWeightFactorPrice);
    v("inAirSpeedRotation", inAirSpeedRotation);
    v("inAirSpeedRotationPrice", inAirSpeedRotationPrice);
    v("WheelieStrength", WheelieStrength);
    v("WheelieStrengthPrice", WheelieStrengthPrice);
    v("leanSpeed", leanSpeed);
    v("leanSpeedPrice", leanSpeedPrice);
    v("motorcycleTexture", motorcycleTexture);
    v("motorcycleTexturePrice", motorcycleTexturePrice);
    v("bikerTexture", bikerTexture);
    v("bikerTexturePrice", bikerTexturePrice);
  }
};

}  // namespace game
