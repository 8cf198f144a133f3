// The two native ad panels on a test scene: each loads an ad whenever it becomes active and fills itself
// from it, the AdMob panel on the frame after the ad arrived; a network without an ad hands over to the
// other panel, one step each way.
#include "AdsWorld.h"
#include "ads/AdmobNativeAd.h"
#include "ads/FbNativeAd.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

class NativePanelsTest : public ::testing::Test {
 protected:
  // The second creative joins the inventory before the scene loads. A panel that is switched off
  // and on again then receives a different ad, one with no picture, which the reactivation tests
  // tell apart by its "second ..." texts.
  NativePanelsTest() {
    ih::AdCreative second = TestCreative("second", ih::AdFormat::Native);
    world.service.inventory().Add(second);  // no picture
    EXPECT_TRUE(world.t->LoadSceneNow("NativePanels")) << world.t.log().lines.back();
    world.Frames(1);
  }
  // The object at `path` under the canvas ("AdmobNativePanel/Logo": each name below the one before).
  ih::GameObject& Object(const std::string& path) {
    ih::Transform* at = &world.t->Find("Canvas")->transform();
    // For "AdmobNativePanel/Logo" the first slash is at 16, so the first pass looks up 16
    // characters and moves begin to 17. No slash follows, so min turns npos into the length 21,
    // the second pass looks up "Logo", and begin becomes 22, which ends the loop. A name that
    // isn't found leaves a null pointer and ends it early.
    for (size_t begin = 0; at && begin <= path.size();) {
      const size_t end = std::min(path.find('/', begin), path.size());
      at = at->FindDescendant(path.substr(begin, end - begin));
      begin = end + 1;
    }
    EXPECT_TRUE(at) << path;
    // A reference can't be null, so a path that fails falls back to the canvas: the failure is
    // already recorded and the test can run on without a crash.
    return at ? at->gameObject() : *world.t->Find("Canvas");
  }
  // "(none)" keeps a missing text component apart from a text that is present but empty, which the
  // privacy test expects as "".
  std::string TextOf(const std::string& name) {
    ih::Text* text = Object(name).GetComponentInChildren<ih::Text>(true);
    return text ? text->text : "(none)";
  }
  // Compares the name of the assigned asset, not pixels, so these tests need no drawing.
  std::string Texture(const std::string& name) {
    ih::RawImage* image = Object(name).GetComponent<ih::RawImage>();
    return image ? image->texture.asset : "(none)";
  }
  ih::GameObject& Admob() { return Object("AdmobNativePanel"); }
  ih::GameObject& Fb() { return Object("FbNativePanel"); }
  AdmobNativeAd& AdmobAd() { return *Admob().GetComponent<AdmobNativeAd>(); }
  // Loads arrive after 0.1 s; two frames more carry out what they handed to the main loop.
  void Arrive() { world.Seconds(0.25f); }

  AdsWorld world;
};

TEST_F(NativePanelsTest, TheAdmobPanelFillsOnTheFrameAfterItsAdArrives) {
  Admob().SetActive(true);
  // No frame has run since SetActive, so the hiding and the two log lines below must happen during
  // the activation itself.
  EXPECT_FALSE(Object("AdmobNativePanel/Logo").activeSelf()) << "hidden until an ad fills them";
  EXPECT_FALSE(Object("AdmobNativePanel/CallToAction").activeSelf());
  EXPECT_TRUE(world.t.log().Contains("on"));
  EXPECT_TRUE(world.t.log().Contains("in"));
  Arrive();
  EXPECT_TRUE(world.t.log().Contains("Admob Native ad loaded."));
  // The flag is raised by the arriving ad and cleared by the frame that fills the panel, so false
  // here, together with the texts below, shows that the hand-over is complete.
  EXPECT_FALSE(AdmobAd().AdmobNativeLoaded) << "the frame after it arrived took it";
  EXPECT_EQ("native headline", TextOf("AdmobNativePanel/Heading"));
  EXPECT_EQ("native body", TextOf("AdmobNativePanel/Body"));
  EXPECT_EQ("native action", TextOf("AdmobNativePanel/CallToAction"));
  EXPECT_EQ("ad.native.icon", Texture("AdmobNativePanel/Logo"));
  EXPECT_EQ("ad.native.picture", Texture("AdmobNativePanel/Picture"));
  for (const char* part : {"Logo", "Picture", "CallToAction", "Heading", "Body"})
    EXPECT_TRUE(Object(std::string("AdmobNativePanel/") + part).activeSelf()) << part;
  EXPECT_FALSE(Fb().activeSelf());

  Admob().SetActive(false);
  // This reads the heading's own switch, so the panel must have hidden its parts itself and not
  // just gone dark with them.
  EXPECT_FALSE(Object("AdmobNativePanel/Heading").activeSelf());
}

TEST_F(NativePanelsTest, ASecondAdReplacesTheFirstWithoutDestroyingItAndAnAdWithoutPicturesKeepsThePicture) {
  Admob().SetActive(true);
  Arrive();
  // This shared pointer keeps the first ad alive after the panel has moved on, so that its
  // destroyed state can still be asked for at the end.
  std::shared_ptr<ih::admob::UnifiedNativeAd> first = AdmobAd().contentAd;
  ASSERT_TRUE(first);
  // Only a change from inactive to active starts a load, hence off and then on.
  Admob().SetActive(false);
  Admob().SetActive(true);
  Arrive();
  ASSERT_NE(first, AdmobAd().contentAd);
  EXPECT_EQ("second headline", TextOf("AdmobNativePanel/Heading"));
  EXPECT_EQ("ad.native.picture", Texture("AdmobNativePanel/Picture")) << "the second ad has no picture";
  // Acts on the ad the panel holds now, the second one; the first must stay untouched.
  AdmobAd().destroy();
  EXPECT_TRUE(AdmobAd().contentAd->destroyed());
  EXPECT_FALSE(first->destroyed());
  EXPECT_TRUE(world.t.log().Contains("content ad second: second headline"));
}

TEST_F(NativePanelsTest, WhenAdmobHasNoAdTheAudienceNetworkPanelTakesOverAndFillsItself) {
  // The failure has to be set before the panel is activated, because activation already asks for
  // the ad.
  world.Override("AdMob.Fail=native");
  Admob().SetActive(true);
  Arrive();
  EXPECT_TRUE(world.t.log().Contains("Admob Native ad failed to load: AdMob native: no fill"));
  ASSERT_TRUE(Fb().activeSelf());
  EXPECT_TRUE(world.t.log().Contains("Native ad loading..."));
  // The first wait delivered the AdMob failure, which switched on the other panel and began its
  // load. That load has a delay of its own and needs this second wait.
  Arrive();
  EXPECT_TRUE(world.t.log().Contains("Native ad loaded."));
  EXPECT_TRUE(world.t.log().Contains("Native ad media downloaded"));
  EXPECT_TRUE(world.t.log().Contains("Native ad logged impression."));
  EXPECT_EQ("native advertiser", TextOf("FbNativePanel/AdvertiserName"));
  EXPECT_EQ("native social", TextOf("FbNativePanel/SocialContext"));
  EXPECT_EQ("Sponsored", TextOf("FbNativePanel/Sponsored"));
  EXPECT_EQ("native action", TextOf("FbNativePanel/CallToAction"));
  EXPECT_TRUE(Object("FbNativePanel/CallToAction").activeSelf());
  EXPECT_EQ("ad.native.picture", Texture("FbNativePanel/MediaView")) << "the client placed the media";
  EXPECT_EQ("ad.native.icon", Texture("FbNativePanel/Icon"));
  EXPECT_EQ("AdChoices \u00b7 native advertiser", TextOf("FbNativePanel/AdChoices"));
  EXPECT_TRUE(Object("FbNativePanel/AdChoices").activeSelf());
}

// The Audience Network panel fails and switches on the AdMob panel, which fails in turn and
// activates a panel that is already active. That does nothing, so the chain ends after one attempt
// each.
TEST_F(NativePanelsTest, WhenBothNetworksHaveNoAdEachPanelTriesOnce) {
  world.Override("AdMob.Fail=native");
  world.Override("AudienceNetwork.Fail=native");
  Fb().SetActive(true);
  // One second has room for about ten loads of 0.1 s, so an endless hand-over would push the
  // counts below above their expected values.
  world.Seconds(1);
  EXPECT_TRUE(Admob().activeSelf() && Fb().activeSelf());
  EXPECT_EQ(2, world.t.log().Count("on")) << "activating an active panel starts nothing";
  EXPECT_EQ(1, world.t.log().Count("Native ad failed to load with error: "));
  EXPECT_EQ(1, world.t.log().Count("Admob Native ad failed to load: "));
}

TEST_F(NativePanelsTest, ReactivatingTheAudiencePanelReleasesItsFirstAdBeforeTheNext) {
  Fb().SetActive(true);
  Arrive();
  Fb().SetActive(false);
  Fb().SetActive(true);
  Arrive();
  EXPECT_EQ("second advertiser", TextOf("FbNativePanel/AdvertiserName"));
  FbNativeAd& fb = *Fb().GetComponent<FbNativeAd>();
  // The advertiser's name is checked before this call, which logs the ad it held and leaves
  // nativeAd empty.
  fb.Release();
  EXPECT_TRUE(world.t.log().Contains("FbnativeAd second: second headline"));
  EXPECT_TRUE(world.t.log().Contains("NativeAdTest was destroyed!"));
  EXPECT_FALSE(fb.nativeAd);
}

TEST_F(NativePanelsTest, NoNativeAdLoadsBeforeThePrivacyNoticeIsAgreedTo) {
  // Set before either panel is activated, as activation is the moment an ad is asked for. The full
  // second waited afterwards is far longer than a load takes, so an absent log line can't just
  // mean an ad still on its way.
  world.settings.SetInt("Policy", 1);
  Admob().SetActive(true);
  Fb().SetActive(true);
  world.Seconds(1);
  EXPECT_FALSE(world.t.log().Contains("Admob Native ad loaded."));
  EXPECT_FALSE(world.t.log().Contains("Native ad loaded."));
  EXPECT_EQ("", TextOf("AdmobNativePanel/Heading"));
}

}  // namespace
}  // namespace game::test
