#include "ads/AdsTypes.h"

#include "ads/AdsSequence.h"

void RegisterAdsTypes() {
  ih::TypeRegistry::Global().Register<AdsSequence>("AdsSequence");
}
