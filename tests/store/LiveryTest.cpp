// Paint jobs and pilot skins: browsing and buying them in the hangar's customize rows, what each mech
// wears wherever it starts, and the catalogue they come from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StoreFixture.h"
#include "platform/core/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "store/LiveryChoices.h"

namespace game::test {
namespace {

using namespace ih;

// Runs the hangar's paint and skin rows, then models started on their own, and last the
// catalogue's rules and files. The first two groups meet in the settings: "PaintJob.<mech>.<id>"
// holds 1 for an owned scheme and "PaintJob.<mech>" the id in use, and ownership of skins is kept
// the same way under "PilotSkin". Store tests set cash, stored keys and the mech before Open(),
// then browse or press, and compare the row's labels with the material on the model. The painter
// tests write those keys first and start a model afterwards.
constexpr int kPaint = InAppPurchase::kPaintJobButton;
constexpr int kSkin = InAppPurchase::kPilotSkinButton;

TEST_F(StoreTest, BrowsingAPaintJobShowsItOnTheMechWithItsPriceAndStoresNothing) {
  Open();
  EXPECT_EQ("FACTORY", paintRow.name->text);
  EXPECT_EQ("Owned", paintRow.price->text);
  EXPECT_EQ("IN USE", paintRow.caption->text);
  EXPECT_EQ("TestPlate", Plate(0));

  store->NextPaintJob();
  EXPECT_EQ("STRIPES", paintRow.name->text);
  EXPECT_EQ("200", paintRow.price->text);
  EXPECT_EQ("GET", paintRow.caption->text);
  EXPECT_EQ("TestStripes", Plate(0));
  EXPECT_EQ(
      "TestTrim",
      characters[0]->transform().GetChild(1)->gameObject().GetComponent<MeshRenderer>()->sharedMaterialName())
      << "a part that plays no role keeps its material";
  // From STRIPES at index 1 the first step back reaches FACTORY at 0, and the second wraps to CAMO
  // at 2, the last scheme.
  store->PrevPaintJob();
  store->PrevPaintJob();
  EXPECT_EQ("CAMO", paintRow.name->text) << "browsing wraps around";

  // Leaving the mech drops the browsed CAMO. On return the row and the plates are set from the
  // stored choice, and with none stored that is FACTORY.
  store->Next();
  store->Prev();
  EXPECT_EQ("TestPlate", Plate(0)) << "a mech shown again wears what is in use";
  EXPECT_EQ("FACTORY", paintRow.name->text);
  EXPECT_FALSE(settings.HasKey("PaintJob.Howler"));
}

TEST_F(StoreTest, GetBuysTheBrowsedPaintJobAndUseSwitchesBetweenOwnedOnesForNothing) {
  SetCash(1000);
  Open();
  store->NextPaintJob();
  // One press on GET both buys and puts on: 1000 - 200 leaves 800, and the ownership key and the
  // choice key are both written.
  Press(kPaint);
  EXPECT_EQ(800, Cash());
  EXPECT_EQ("800", store->Text_Cash->text);
  EXPECT_EQ(1, settings.GetInt("PaintJob.Howler.stripes"));
  EXPECT_EQ("stripes", settings.GetString("PaintJob.Howler"));
  EXPECT_EQ("Owned", paintRow.price->text);
  EXPECT_EQ("IN USE", paintRow.caption->text);
  // The stats asset holds the scheme's index as a float: 1 for STRIPES here, and 0 once FACTORY is
  // back in use.
  EXPECT_EQ(1.0f, store->playerIap->mPlayer[0].textureids) << "the stats asset names the paint job in use";

  store->PrevPaintJob();
  EXPECT_EQ("USE", paintRow.caption->text);
  Press(kPaint);
  EXPECT_EQ("factory", settings.GetString("PaintJob.Howler"));
  EXPECT_EQ("TestPlate", Plate(0));
  EXPECT_EQ(0.0f, store->playerIap->mPlayer[0].textureids);
  store->NextPaintJob();
  // The first press puts the owned STRIPES back on, and the second meets a scheme already in use.
  // Neither may charge, so the balance stays 800.
  Press(kPaint);
  Press(kPaint);
  EXPECT_EQ("TestStripes", Plate(0));
  EXPECT_EQ(800, Cash()) << "an owned paint job is put on for nothing";
  EXPECT_FALSE(settings.HasKey("200_5_0")) << "the row's price is not an upgrade step";
}

// A balance before the purchase, and whether it covers the skin's price of 300.
struct ShortCase {
  int cash;
  bool buys;
};

class LiveryPriceTest : public StoreTest, public ::testing::WithParamInterface<ShortCase> {};

// An exact balance is enough: 300 buys and leaves 0, while 299 stays 299, stores no ownership and
// opens the dialog. An upgrade step differs, since it needs more than its price.
TEST_P(LiveryPriceTest, APilotSkinCostsItsPriceAndAShortBalanceOffersTheVideo) {
  SetCash(GetParam().cash);
  Open();
  store->NextPilotSkin();
  Press(kSkin);
  EXPECT_EQ(GetParam().buys ? GetParam().cash - 300 : GetParam().cash, Cash());
  EXPECT_EQ(GetParam().buys, settings.GetInt("PilotSkin.Howler.racer") == 1);
  EXPECT_EQ(!GetParam().buys, notEnough->activeSelf());
  EXPECT_EQ("TestRacer", Jacket()) << "the pilot wears the skin browsed either way";
}

INSTANTIATE_TEST_SUITE_P(Store, LiveryPriceTest,
                         ::testing::Values(ShortCase{299, false}, ShortCase{300, true}),
                         [](const auto& tp) { return "Cash" + std::to_string(tp.param.cash); });

TEST_F(StoreTest, ThePilotWearsTheSkinOfTheMechOnShow) {
  SetCash(1000);
  Open();
  store->NextPilotSkin();
  Press(kSkin);
  // The skin was bought for the first mech only. Moving on must dress the pilot in the next mech's
  // own choice, and coming back must restore the racer skin from the settings.
  store->Next();
  EXPECT_EQ("TestJacket", Jacket());
  EXPECT_EQ("STANDARD", skinRow.name->text);
  store->Prev();
  EXPECT_EQ("TestRacer", Jacket());
  EXPECT_EQ("IN USE", skinRow.caption->text);
  EXPECT_EQ(1.0f, store->playerIap->mPlayer[0].bikerTextureId);
}

TEST_F(StoreTest, ARowWithNothingToOfferIsNotShown) {
  characters[1]->GetComponent<LiveryPainter>()->mech.clear();  // names no mech of the catalogue
  Open();
  // Only the second character was changed, so the first still shows its row. This proves that
  // hiding follows the mech on show and not the store as a whole.
  EXPECT_TRUE(paintRow.button->transform().parent()->gameObject().activeSelf());
  store->Next();
  EXPECT_FALSE(paintRow.button->transform().parent()->gameObject().activeSelf()) << "a mech without liveries";
  EXPECT_FALSE(skinRow.button->transform().parent()->gameObject().activeSelf());
  // A click that still reaches the hidden row's button must not be taken for a purchase, so no
  // dialog about a short balance may open.
  Press(kPaint);
  EXPECT_FALSE(notEnough->activeSelf());
}

TEST_F(StoreTest, WithoutACatalogueTheRowsAreHiddenAndTheLogSaysWhy) {
  // The name has to change before Open(), because the catalogue is looked up and the reason logged
  // while the store opens.
  store->liveries = "NoSuchLiveries";
  Open();
  EXPECT_TRUE(t.log().Contains("Liveries 'NoSuchLiveries': there is no data/NoSuchLiveries.json"));
  EXPECT_FALSE(paintRow.button->transform().parent()->gameObject().activeSelf());
  EXPECT_FALSE(skinRow.button->transform().parent()->gameObject().activeSelf());
}

TEST_F(StoreTest, APaymentAnEarlierBuildTookForNothingBuysTheFirstSchemeOnSale) {
  settings.SetInt("200_5_0", 200);  // the old PAINT JOB price, paid for the Howler
  settings.SetInt("300_6_1", 300);  // the old PILOT SKIN price, paid for the Brute
  settings.SetInt("300_6_2", 250);  // not the price of the row: no payment of it
  // Opening turns old payments into ownership. Such a key joins price, row and character index,
  // and its value is the amount paid, so "200_5_0" counts only when it holds 200. The third key
  // holds 250 under a price of 300 and buys nothing.
  Open();
  EXPECT_EQ(1, settings.GetInt("PaintJob.Howler.stripes"));
  // The free scheme sits at index 0, so the first one on sale is index 1. The Brute's payment was
  // made in the skin row and therefore leaves its paint jobs alone.
  EXPECT_EQ(1, settings.GetInt("PilotSkin.Brute.racer"));
  EXPECT_FALSE(settings.HasKey("PilotSkin.Stalker.racer"));
  EXPECT_FALSE(settings.HasKey("PaintJob.Brute.stripes"));
  EXPECT_EQ("TestPlate", Plate(0)) << "owned, not put on";
  EXPECT_TRUE(t.log().Contains("the earlier payment 200_5_0 buys Howler the STRIPES paint job"));
}

// ---- what a model wears where it starts ----

class LiveryPainterTest : public StoreTest {
 protected:
  // A model of `kind` for `mech` (empty: the mech chosen for play), started.
  GameObject* Start(LiveryKind kind, const std::string& mech) {
    // The model gets both a plate and a jacket whatever its kind, so a test can also see that the
    // painter leaves the other part alone.
    GameObject* model = t->CreateObject("Model");
    auto* painter = model->AddComponent<LiveryPainter>();
    painter->kind = kind;
    painter->mech = mech;
    painter->catalogue = "TestLiveries";
    t->CreateObject("Part", model)->AddComponent<MeshRenderer>()->SetMaterial(0, "TestPlate");
    t->CreateObject("Jacket", model)->AddComponent<MeshRenderer>()->SetMaterial(0, "TestJacket");
    // The painter dresses the model when it starts, in this frame. Its kind, mech and catalogue
    // and both parts must be in place before that.
    Frame();
    return model;
  }
  // Parts count in the order Start() creates them: 0 is the plate and 1 the jacket.
  static const std::string& Material(GameObject* model, size_t part) {
    return model->transform().GetChild(part)->gameObject().GetComponent<MeshRenderer>()->sharedMaterialName();
  }
};

TEST_F(LiveryPainterTest, AMechWearsThePaintJobStoredForItAndOnlyAnOwnedOne) {
  LiveryChoices choices(LiveryCatalogue::Of("TestLiveries"), settings);
  // Grant takes the scheme's index and both records ownership and puts the scheme on, which is why
  // the Brute started next wears index 2, CAMO.
  ASSERT_TRUE(choices.Grant(LiveryKind::PaintJob, "Brute", 2));
  EXPECT_EQ("TestCamo", Material(Start(LiveryKind::PaintJob, "Brute"), 0));
  EXPECT_EQ("TestPlate", Material(Start(LiveryKind::PaintJob, "Howler"), 0)) << "each mech has its own";

  struct Stored {
    const char* choice;
    const char* message;
  };
  // Two choices that cannot be worn: "gold" is no scheme at all, and "camo" exists but is owned by
  // the Brute only. Each falls back to FACTORY and logs its own reason.
  for (const Stored& stored :
       {Stored{"gold", "Howler has no scheme 'gold' (PaintJob.Howler); it wears FACTORY"},
        Stored{"camo", "Howler has not bought 'camo' (PaintJob.Howler); it wears FACTORY"}}) {
    SCOPED_TRACE(stored.choice);
    settings.SetString("PaintJob.Howler", stored.choice);
    EXPECT_EQ("TestPlate", Material(Start(LiveryKind::PaintJob, "Howler"), 0));
    EXPECT_TRUE(t.log().Contains(stored.message));
  }
}

TEST_F(LiveryPainterTest, TheRiderWearsThePilotSkinOfTheMechChosenForPlay) {
  LiveryChoices choices(LiveryCatalogue::Of("TestLiveries"), settings);
  ASSERT_TRUE(choices.Grant(LiveryKind::PilotSkin, "Stalker", 1));
  struct Case {
    int playerIndex;
    const char* jacket;
  };
  // Index 2 is the Stalker, which was granted the racer skin. Index 0 is the Howler, which has
  // none, and 7 lies past the last mech, so both end in the standard jacket.
  for (const Case& c : {Case{2, "TestRacer"}, Case{0, "TestJacket"}, Case{7, "TestJacket"}}) {
    SCOPED_TRACE(c.playerIndex);
    // With an empty mech name the painter takes the mech from PlayerIndex as it starts, so the
    // index must be stored before Start().
    settings.SetInt("PlayerIndex", c.playerIndex);
    GameObject* rider = Start(LiveryKind::PilotSkin, "");
    EXPECT_EQ(c.jacket, Material(rider, 1));
    EXPECT_EQ("TestPlate", Material(rider, 0)) << "a skin paints no mech plates";
  }
  EXPECT_TRUE(t.log().Contains("stored PlayerIndex 7 names no mech of 'TestLiveries'"));
}

// ---- the catalogue ----

TEST(LiveryCatalogueTest, ACatalogueThatBreaksARuleIsRefusedWithTheReason) {
  // The smallest catalogue these cases need. Each case breaks one rule in a fresh copy, so no
  // fault carries over to the next.
  auto valid = [] {
    LiveryCatalogue c;
    c.mechs = {"Howler"};
    c.roles = {{"plate", {"Plate"}}, {"jacket", {"Jacket"}}};
    c.paintJobs = {{"factory", "FACTORY", {}}, {"camo", "CAMO", {{"plate", "Camo"}}}};
    c.pilotSkins = {{"standard", "STANDARD", {}}};
    return c;
  };
  // An empty string means no fault. Without this check a case below could meet a fault the base
  // catalogue already had.
  EXPECT_EQ("", valid().Fault());
  struct Case {
    const char* fault;
    void (*breakIt)(LiveryCatalogue&);
  };
  // A mech's name may hold no dot because dots separate the parts of a settings key: the choice of
  // a mech "Howler.1" would share "PaintJob.Howler.1" with the Howler's ownership of a scheme "1".
  const Case cases[] = {
      {"pilotSkins is empty", [](LiveryCatalogue& c) { c.pilotSkins.clear(); }},
      {"paintJobs: id 'camo' is used twice", [](LiveryCatalogue& c) { c.paintJobs[0].id = "camo"; }},
      {"paintJobs: id 'night ops' is not made of letters",
       [](LiveryCatalogue& c) { c.paintJobs[1].id = "night ops"; }},
      {"paintJobs: 'camo' has no name", [](LiveryCatalogue& c) { c.paintJobs[1].name.clear(); }},
      {"paintJobs: 'camo' paints role 'glow', which is not in roles",
       [](LiveryCatalogue& c) { c.paintJobs[1].materials[0].role = "glow"; }},
      {"material 'Plate' plays two roles",
       [](LiveryCatalogue& c) { c.roles[1].materials.push_back("Plate"); }},
      {"mech 'Howler.1' is not made of", [](LiveryCatalogue& c) { c.mechs[0] = "Howler.1"; }},
  };
  for (const Case& c : cases) {
    LiveryCatalogue broken = valid();
    c.breakIt(broken);
    EXPECT_NE(std::string::npos, broken.Fault().find(c.fault)) << c.fault << " / " << broken.Fault();
  }
}

// Every material the game's liveries name is a material file, and every texture those name is a picture
// (painted at build time, or an asset), so no paint job shows the default grey or plain white.
TEST(LiveryCatalogueTest, EveryMaterialAndPictureOfTheGamesLiveriesLoads) {
  ih::test::TestRuntime t;
  const LiveryCatalogue& catalogue = LiveryCatalogue::Of(LiveryCatalogue::kDefaultName);
  ASSERT_EQ("", catalogue.Fault());
  ASSERT_FALSE(catalogue.paintJobs.empty()) << t.log().lines.back();
  // Looks in the asset folder first and then in the generated one. An empty path tells the
  // libraries that neither has the file.
  const AssetFinder finder = [](const std::filesystem::path& relative) {
    for (const char* folder : {IH_ASSET_DIR, IH_GENERATED_ASSET_DIR})
      if (std::filesystem::exists(std::filesystem::path(folder) / relative))
        return std::filesystem::path(folder) / relative;
    return std::filesystem::path();
  };
  TextureLibrary textures(finder);
  MaterialLibrary materials(textures, finder);
  LogCapture log;
  for (LiveryKind kind : {LiveryKind::PaintJob, LiveryKind::PilotSkin}) {
    const std::vector<LiveryScheme>& schemes = catalogue.Schemes(kind);
    ASSERT_GT(schemes.size(), 1u);
    // Index 0 is the default look and may replace no materials, so the check that a scheme paints
    // something starts at 1.
    for (size_t i = 1; i < schemes.size(); ++i) {
      EXPECT_FALSE(schemes[i].materials.empty()) << schemes[i].id << " would look like the default";
      for (const LiveryMaterial& m : schemes[i].materials) {
        const Material& loaded = materials.Get(materials.Find(m.material));
        // A material that is not found resolves to the default one, so comparing names reveals the
        // substitution.
        EXPECT_EQ(m.material, loaded.name) << schemes[i].id;
        // A material may have no picture. Only one that names a texture must not end up with the
        // plain white one.
        if (!loaded.texture.empty()) {
          EXPECT_NE(TextureLibrary::kWhite, loaded.textureId) << m.material;
        }
      }
    }
  }
  for (const LiveryRole& role : catalogue.roles)
    for (const std::string& own : role.materials)
      EXPECT_NE(MaterialLibrary::kDefault, materials.Find(own)) << own;
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace game::test
