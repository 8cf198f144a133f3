/*
 * Builds a working store screen from code and drives it for the tests. The constructor adds the
 * services, makes the characters, pilot, canvas and panels through a few small makers, and wires
 * them into a store that stays inactive. Tests then set prices, balances and committed stats, call
 * Open() to wake the store, and use Press() and Frame() before reading the panels. The makers and
 * the wiring share one rule, the order of children, because value labels and materials are found
 * by child index.
 */
#include "StoreFixture.h"

#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UITypes.h"
#include "store/StartingCash.h"
#include "store/StoreTypes.h"

namespace game::test {

using namespace ih;

namespace {
// Registers the types the store screen is made of and adds a silent audio system that records sounds.
AudioSystem& RegisterTypesAndAddAudio(ih::test::TestRuntime& t) {
  // This runs while the audio member is being bound, so the types are registered before the
  // constructor body adds its first component.
  RegisterUITypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterStoreTypes();
  return t->AddService(
      std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
}
}  // namespace

// The services are references, so they must be bound here, and they are set up in the order the
// header declares them: the test runtime and the database come first, and the ad service last, as
// it takes the settings store.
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

  for (const char* name : {"Howler", "Brute", "Stalker"})
    characters.push_back(Dressed(name, "TestPlate", LiveryKind::PaintJob));
  pilot = Dressed("Pilot", "TestJacket", LiveryKind::PilotSkin);
  // Dressed() returns its model inactive. The pilot is switched on here, while the characters stay
  // off until the store shows one.
  pilot->SetActive(true);

  GameObject* canvas = Make("Canvas");
  buyButton = &MakeButton("Buy", canvas)->gameObject();
  playButton = &MakeButton("Play", canvas)->gameObject();
  buyCanvas = Make("BuyCanvas", canvas, false);
  notEnough = Make("NotEnough", canvas, false);
  instructionPanel = Make("InstructionPanel", canvas, false);
  purchaseFailed = Make("PurchaseFailed", canvas, false);
  tutorial = Make("Tutorial", canvas);
  const char* panelNames[] = {"SpeedPanel", "GroundWeightFactorPanel", "InAirPanel", "WheeliePanel",
                              "LeanSpeedPanel"};
  for (int k = 0; k < InAppPurchase::kStats; ++k) panels[k] = MakeStatPanel(panelNames[k]);

  // The owner is inactive, so adding the component does not wake the store, and a test can still
  // change its fields until Open().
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
    // push_back copies the item, so each character has its own prices and stats, and a test can
    // alter one without touching the others.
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
  // Child 1 is the value label, which MakeStatPanel() adds after the first lock marker. The price
  // labels below are appended behind the seven children already there, so indices 0 to 5 stay as
  // they were.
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
  // Stat buttons take the first entries, each at the index of its panel, which lets Press(k) and
  // panels[k] mean the same stat. The two livery buttons have their own constants.
  for (int k = 0; k < InAppPurchase::kStats; ++k) store->selecltionButton[k] = panels[k].button;
  paintRow = MakeLiveryRow("MotorcycleTexturePanel", canvas);
  skinRow = MakeLiveryRow("BikerTexturePanel", canvas);
  store->selecltionButton[InAppPurchase::kPaintJobButton] = paintRow.button;
  store->selecltionButton[InAppPurchase::kPilotSkinButton] = skinRow.button;
  store->Text_motorcycleTexture = paintRow.name;
  store->Text_motorcycleTexturePrice = paintRow.price;
  store->Text_bikerTexture = skinRow.name;
  store->Text_bikerTexturePrice = skinRow.price;
  store->pilot = pilot->GetComponent<LiveryPainter>();
  store->purchaseFailed = purchaseFailed;
  store->Text_Name = Label("MechName", canvas);
  store->buyQuestion = Label("BuyQuestion", buyCanvas);
  store->shortfall = Label("Shortfall", notEnough);
  store->liveries = "TestLiveries";
  store->levelToLoad = "Arena";
  store->playerIap.asset = "StoreStats";
}

GameObject* StoreTest::Dressed(const std::string& name, const char* material, LiveryKind kind) {
  GameObject* model = Make(name, nullptr, false);
  auto* painter = model->AddComponent<LiveryPainter>();
  painter->kind = kind;
  painter->mech = kind == LiveryKind::PaintJob ? name : "";
  painter->catalogue = "TestLiveries";
  // Part must be made before Trim, since Plate() and Jacket() read the material of child 0.
  Make("Part", model)->AddComponent<MeshRenderer>()->SetMaterial(0, material);
  Make("Trim", model)->AddComponent<MeshRenderer>()->SetMaterial(0, "TestTrim");  // plays no role
  return model;
}

LiveryRow StoreTest::MakeLiveryRow(const std::string& rowName, GameObject* parent) {
  LiveryRow row;
  GameObject* panel = Make(rowName, parent);
  row.name = Label("Name", panel);
  row.price = Label("Price", panel);
  row.button = MakeButton("Choose", panel);
  row.caption = row.button->gameObject().GetComponentInChildren<Text>(true);
  return row;
}

const std::string& StoreTest::Plate(int character) const {
  return characters[static_cast<size_t>(character)]
      ->transform()
      .GetChild(0)
      ->gameObject()
      .GetComponent<MeshRenderer>()
      ->sharedMaterialName();
}

const std::string& StoreTest::Jacket() const {
  return pilot->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->sharedMaterialName();
}

StoreTest::Stores StoreTest::UseFolder(const std::string& folder) {
  auto stored = std::make_shared<Database>(folder);
  // Both stores share one database on the folder. SetCash() and Cash() still use the fixture's own
  // stores, so a test that calls this must go through the returned pair.
  Stores stores{t->AddService(std::make_unique<SettingsStore>(stored)),
                t->AddService(std::make_unique<CurrencyStore>(stored))};
  return stores;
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
  // The caption sits on a child object, so callers reach it from the button's object with
  // GetComponentInChildren.
  Label(name + "Caption", obj);
  return obj->AddComponent<Button>();
}

StatPanel StoreTest::MakeStatPanel(const std::string& panelName) {
  StatPanel p;
  // The order of creation sets the child index: Lock 0, Value 1, Select 2, Minus 3, Plus 4,
  // LockBadge 5, Bar 6. Moving one shifts its neighbours and breaks the lookups by index.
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
  // With the starting cash marked as granted, opening the store does not add it to the balance set
  // here, and tests can count on exact sums: 1000 less a step of 200 is 800.
  settings.SetInt(kStartingCashGrantedKey, 1);
  currency.SetBalance("cash", cash);
}

void StoreTest::Open() {
  store->gameObject().SetActive(true);
  Frame();
}

void StoreTest::Press(int k) {
  // No frame passes here, so call Frame() before reading captions, markers or fill bars.
  store->selecltionButton[k]->Click();
}

}  // namespace game::test
