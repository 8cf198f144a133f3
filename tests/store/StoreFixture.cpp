#include "StoreFixture.h"

#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UITypes.h"
#include "store/StartingCash.h"
#include "store/StoreTypes.h"

namespace game::test {

using namespace ih;

namespace {
// Registers the types the store screen is made of and adds a silent audio system that records sounds.
AudioSystem& RegisterTypesAndAddAudio(ih::test::TestRuntime& t) {
  RegisterUITypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterStoreTypes();
  return t->AddService(
      std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
}
}  // namespace

StoreTest::StoreTest()
    : settings(t->AddService(std::make_unique<SettingsStore>(database))),
      currency(t->AddService(std::make_unique<CurrencyStore>(database))),
      audio(RegisterTypesAndAddAudio(t)),
      ads(t->AddService(std::make_unique<AdService>(&settings))) {
  settings.SetInt("Policy", 2);
  camera = Make("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 2, -6});
  camera->AddComponent<Camera>();

  for (const char* name : {"Howler", "Brute", "Stalker"}) characters.push_back(Make(name, nullptr, false));

  GameObject* canvas = Make("Canvas");
  buyButton = &MakeButton("Buy", canvas)->gameObject();
  playButton = &MakeButton("Play", canvas)->gameObject();
  buyCanvas = Make("BuyCanvas", canvas, false);
  notEnough = Make("NotEnough", canvas, false);
  instructionPanel = Make("InstructionPanel", canvas, false);
  tutorial = Make("Tutorial", canvas);
  const char* panelNames[] = {"SpeedPanel", "GroundWeightFactorPanel", "InAirPanel", "WheeliePanel",
                              "LeanSpeedPanel"};
  for (int k = 0; k < InAppPurchase::kStats; ++k) panels[k] = MakeStatPanel(panelNames[k]);

  GameObject* owner = Make("Store", nullptr, false);
  store = owner->AddComponent<InAppPurchase>();
  store->Players.clear();
  for (GameObject* character : characters) {
    IAP item;
    item.player = character;
    item.price = 500;
    item.speed = item.groundWeightFactor = item.inAirSpeedRotation = item.WheelieStrength = 50;
    item.leanSpeed = 3;
    item.speedPrice = item.groundWeightFactorPrice = item.inAirSpeedRotationPrice =
        item.WheelieStrengthPrice = item.leanSpeedPrice = 100;
    item.motorcycleTexturePrice = 200;
    item.bikerTexturePrice = 300;
    store->Players.push_back(item);
  }
  store->BuyButton = buyButton;
  store->PlayButton = playButton;
  store->BuyCanvas = buyCanvas;
  store->NotEnough = notEnough;
  store->InstructionPanel = instructionPanel;
  store->tutorial = tutorial;
  store->Sound_Touch.asset = "click";
  store->Text_Price = Label("Price", canvas);
  store->Text_Cash = Label("Cash", canvas);
  store->messagetext = Label("Message", instructionPanel);
  store->videoMessage = Label("VideoMessage", notEnough);
  store->videoMessage->text = "Watch a video for cash.";
  store->innerMsgText = Label("InnerMessage", instructionPanel);
  store->Text_speed = panels[0].panel->transform().GetChild(1)->gameObject().GetComponent<Text>();
  store->Text_groundWeightFactor =
      panels[1].panel->transform().GetChild(1)->gameObject().GetComponent<Text>();
  store->Text_inAirSpeedRotation =
      panels[2].panel->transform().GetChild(1)->gameObject().GetComponent<Text>();
  store->Text_WheelieStrength = panels[3].panel->transform().GetChild(1)->gameObject().GetComponent<Text>();
  store->Text_leanSpeed = panels[4].panel->transform().GetChild(1)->gameObject().GetComponent<Text>();
  store->Text_speedPrice = Label("SpeedPrice", panels[0].panel);
  store->Text_groundWeightFactorPrice = Label("WeightPrice", panels[1].panel);
  store->Text_inAirSpeedRotationPrice = Label("InAirPrice", panels[2].panel);
  store->Text_WheelieStrengthPrice = Label("WheeliePrice", panels[3].panel);
  store->Text_leanSpeedPrice = Label("LeanPrice", panels[4].panel);
  store->speedImg = panels[0].fill;
  store->weightImg = panels[1].fill;
  store->airRotImg = panels[2].fill;
  store->wheelieImg = panels[3].fill;
  store->leanImg = panels[4].fill;
  for (int k = 0; k < InAppPurchase::kStats; ++k) store->selecltionButton[k] = panels[k].button;
  store->selecltionButton[5] = MakeButton("MotorcycleTexture", Make("MotorcycleTexturePanel", canvas));
  store->selecltionButton[6] = MakeButton("BikerTexture", Make("BikerTexturePanel", canvas));
  store->levelToLoad = "Arena";
  store->playerIap.asset = "StoreStats";
}

GameObject* StoreTest::Make(const std::string& name, GameObject* parent, bool active) {
  GameObject* obj = t->CreateObject(name, parent);
  obj->SetActive(active);
  return obj;
}

Text* StoreTest::Label(const std::string& name, GameObject* parent) {
  return Make(name, parent)->AddComponent<Text>();
}

Button* StoreTest::MakeButton(const std::string& name, GameObject* parent) {
  GameObject* obj = Make(name, parent);
  Label(name + "Caption", obj);
  return obj->AddComponent<Button>();
}

StatPanel StoreTest::MakeStatPanel(const std::string& panelName) {
  StatPanel p;
  p.panel = Make(panelName);
  p.firstMarker = Make("Lock", p.panel);
  Label("Value", p.panel);
  p.button = MakeButton("Select", p.panel);
  p.caption = p.button->gameObject().GetComponentInChildren<Text>(true);
  p.decrease = &MakeButton("Minus", p.panel)->gameObject();
  p.increase = &MakeButton("Plus", p.panel)->gameObject();
  p.secondMarker = Make("LockBadge", p.panel);
  p.fill = Make("Bar", p.panel)->AddComponent<Image>();
  return p;
}

void StoreTest::SetCash(int cash) {
  settings.SetInt(kStartingCashGrantedKey, 1);
  currency.SetBalance("cash", cash);
}

void StoreTest::Open() {
  store->gameObject().SetActive(true);
  Frame();
}

void StoreTest::Press(int k) {
  store->selecltionButton[k]->Click();
}

}  // namespace game::test
