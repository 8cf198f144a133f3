#include "ads/AdsTypes.h"

#include "ads/AdsSequence.h"

namespace game {

void RegisterAdsTypes() {
  ih::TypeRegistry::Global().Register<AdsSequence>("AdsSequence");
}

}  // namespace game
