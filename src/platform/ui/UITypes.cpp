/*
 * Ties the interface component classes to text names in the one global TypeRegistry.
 * RegisterUITypes hands the registry a class as the template argument and its name as a string. It
 * is a plain function that has to be called; including the header registers nothing by itself.
 */
#include "platform/ui/UITypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/ActiveSwitch.h"
#include "platform/ui/BoundKeyText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EscapeKey.h"
#include "platform/ui/FadeCurtain.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchOnly.h"

namespace ih {

void RegisterUITypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  // Each string spells its class name exactly. The compiler does not compare the two, so a renamed
  // class needs its string looked at too.
  registry.Register<Canvas>("Canvas");
  registry.Register<RectLayout>("RectLayout");
  registry.Register<Panel>("Panel");
  registry.Register<Text>("Text");
  registry.Register<Image>("Image");
  registry.Register<RawImage>("RawImage");
  registry.Register<Button>("Button");
  registry.Register<HoldButton>("HoldButton");
  registry.Register<Slider>("Slider");
  registry.Register<Toggle>("Toggle");
  registry.Register<EscapeKey>("EscapeKey");
  registry.Register<ActiveSwitch>("ActiveSwitch");
  registry.Register<FadeCurtain>("FadeCurtain");
  registry.Register<TouchOnly>("TouchOnly");
  registry.Register<BoundKeyText>("BoundKeyText");
}

}  // namespace ih
