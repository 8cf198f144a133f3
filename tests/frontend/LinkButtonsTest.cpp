// A panel's Rate, More and Share buttons: the stored addresses (or their defaults), the clipboard and its
// notice, and buttons hidden when their address is not set.
#include "frontend/FrontendFixture.h"
#include "frontend/GameLinks.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using LinkButtonsTest = FrontendTest;

TEST_F(LinkButtonsTest, RateAndMoreOpenTheirPagesAndShareCopiesTheGamesPage) {
  // Only the game page's address is stored here; the rating and developer pages fall back to their
  // defaults, seen in the expected list below.
  run->settings.SetString("GamePageUrl", "https://games.example.net/iron-howl");
  run->Enter("LinkPanel");
  EXPECT_FALSE(run->Object("Notice")->activeSelf());

  run->Click("RateNowButton");
  run->Click("MoreButton");
  // The addresses are recorded in the order of the clicks, so a swap of the two buttons would fail
  // here.
  EXPECT_EQ(
      (std::vector<std::string>{"https://ironhowl.example.org/rate", "https://ironhowl.example.org/games"}),
      run->opened);

  run->Click("ShareButton");
  EXPECT_EQ("https://games.example.net/iron-howl", run->ui.clipboardText());
  EXPECT_TRUE(run->Object("Notice")->activeSelf());
  EXPECT_EQ("Link copied", run->Object("Notice")->GetComponent<ih::Text>()->text);
  EXPECT_EQ(2u, run->opened.size()) << "sharing opens nothing";
}

TEST_F(LinkButtonsTest, ButtonsWithoutAnAddressAreHidden) {
  // An address stored as empty is not the same as one not stored: it hides the button instead of
  // bringing back the default. An address that is not http or https does the same.
  run->settings.SetString("GamePageUrl", "");
  run->settings.SetString("RatingPageUrl", "ftp://example.org/rate");
  run->Enter("LinkPanel");
  EXPECT_FALSE(run->Object("ShareButton")->activeSelf());
  EXPECT_FALSE(run->Object("RateNowButton")->activeSelf());
  EXPECT_TRUE(run->Object("MoreButton")->activeSelf());
  // Called directly, because the hidden button cannot be clicked. It must refuse and leave the
  // clipboard empty.
  EXPECT_FALSE(CopyLink(Link::GamePage)) << "nothing to share";
  EXPECT_EQ("", run->ui.clipboardText());
}

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostCount) {
  // The scheme may be in capitals, and neither a path nor a final slash is needed.
  for (const char* good :
       {"https://ironhowl.example.org/", "http://example.org", "HTTPS://Example.org/a?b=c"})
    EXPECT_TRUE(IsWebAddress(good)) << good;
  // Two of these have the right scheme but no host, and one has a good host followed by a line
  // break, which also rules an address out.
  for (const char* bad : {"", "https://", "https:///path", "example.org", "mailto:a@example.org",
                          "javascript:alert(1)", "https://example.org/\nrm -rf", "file:///etc/passwd"})
    EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

}  // namespace
}  // namespace game::test
