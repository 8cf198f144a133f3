/*
 * Checks the mini-map from outside, by stepping frames and reading its camera and the boxes and
 * images it draws into the interface's overlay. Markers are told apart by fill colour, and their
 * expected places are worked out from the picture's rectangle and the map's height in metres.
 * Other tests cover the height's limits, its storage in the settings and the camera's lifetime. A
 * map gets its target before its first frame, and drawn commands are read after a frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "platform/kit/MiniMap.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "platform/render/RenderWorld.h"

namespace ih::test {
namespace {

class MiniMapTest : public EnemyFixture {
 protected:
  // The screen size is reached through a static call and not through the fixture's runtime, so a
  // size set by one test would otherwise carry over to the next.
  ~MiniMapTest() override { RenderWorld::Current().SetScreenSize(1280, 720); }

  MiniMap* Map(GameObject* target) {
    auto* map = Object("MiniMap")->AddComponent<MiniMap>();
    map->SetTarget(target);
    return map;
  }
  // Adds the settings service on first use, so a test that never calls this runs without one.
  // Later calls return the same store.
  SettingsStore& Store() {
    if (!store_) store_ = &t->AddService(std::make_unique<SettingsStore>(std::make_shared<Database>("")));
    return *store_;
  }
  // Centres of this frame's overlay boxes whose fill passes `like`.
  std::vector<Vec2> Boxes(bool (*like)(Color)) const {
    std::vector<Vec2> centres;
    for (const UICommand& c : ui->overlayCommands().commands())
      if (c.kind == UICommand::Kind::Box && like(c.box.fill)) centres.push_back(c.rect.center());
    return centres;
  }
  // Returns the first image drawn with this texture, or null. The pointer leads into the current
  // frame's commands, so read it before stepping again.
  const UICommand* Image(std::string_view texture) const {
    for (const UICommand& c : ui->overlayCommands().commands())
      if (c.kind == UICommand::Kind::Image && ui->overlayCommands().StringOf(c) == texture) return &c;
    return nullptr;
  }
  // Needs green below 0.4 where Yellow needs it above 0.7, so no box can count as both.
  static bool Red(Color c) { return c.r > 0.8f && c.g < 0.4f && c.b < 0.4f; }
  static bool Yellow(Color c) { return c.r > 0.8f && c.g > 0.7f && c.b < 0.3f; }
  // The part of the frame the camera fills: a frame 220 wide is inset by 220 * 0.025 = 5.5 pixels.
  static Rect Picture(const MiniMap& map) {
    const Rect frame = map.screenRect();
    return frame.Inset(frame.width * 0.025f);
  }

 private:
  SettingsStore* store_ = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_LT(glm::distance(actual, expected), tolerance) << actual.x << " " << actual.y << " " << actual.z;
}

TEST_F(MiniMapTest, FollowsANewTargetAndTurnsWithIt) {
  GameObject* walker = Object("Walker", {5, 0, 3});
  GameObject* rider = Object("Rider", {-10, 1, 20});
  rider->transform().SetRotation(AngleAxisDegrees(90, kUp));  // faces +x; its right is -z
  Object("Enemy", {-5, 0, 20})->SetTag("Enemy");              // 5 ahead of the rider
  Object("Crate", {-10, 0, 16})->SetTag("rampage");           // 4 to its right
  MiniMap* map = Map(walker);
  t.Frames(1);
  ExpectNear(map->camera()->transform().position(), {5, 40, 3});

  // Swaps targets on a running map; the camera must be over the rider after a single frame, with
  // no trace of the walker's position.
  map->SetTarget(rider);
  EXPECT_EQ(map->target(), rider);
  t.Frames(1);
  const Transform& view = map->camera()->transform();
  // The default height of 40 is added to the target's own, and the rider stands at y = 1.
  ExpectNear(view.position(), {-10, 41, 20});
  ExpectNear(view.forward(), -kUp);
  ExpectNear(view.up(), {1, 0, 0});  // what lies ahead of the rider is up on the map

  // The map is one height across: 5 m ahead is a quarter of the half side above the middle.
  const Rect picture = Picture(*map);
  const Vec2 middle = picture.center();
  // Pixels per metre, as the picture shows 40 m from top to bottom.
  const float metre = picture.height / 40;
  const std::vector<Vec2> enemies = Boxes(Red), crates = Boxes(Yellow);
  ASSERT_EQ(enemies.size(), 1u);
  ASSERT_EQ(crates.size(), 1u);
  EXPECT_NEAR(enemies[0].x, middle.x, 0.5f);
  // Screen y grows downwards, so what lies ahead has the smaller y.
  EXPECT_NEAR(enemies[0].y, middle.y - 5 * metre, 0.5f);
  EXPECT_NEAR(crates[0].x, middle.x + 4 * metre, 0.5f);
  EXPECT_NEAR(crates[0].y, middle.y, 0.5f);
  const UICommand* arrow = Image("MiniMapArrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_NEAR(arrow->rect.center().x, middle.x, 0.5f);
  EXPECT_NEAR(arrow->rect.center().y, middle.y, 0.5f);
}

TEST_F(MiniMapTest, MarkersBeyondTheEdgeStayOnTheEdge) {
  GameObject* walker = Object("Walker");
  // Far outside the 20 m the map shows ahead of its target, and straight ahead, so the marker
  // belongs at the middle of the top edge.
  Object("Far Enemy", {0, 0, 500})->SetTag("Enemy");
  MiniMap* map = Map(walker);
  t.Frames(2);
  const std::vector<Vec2> enemies = Boxes(Red);
  ASSERT_EQ(enemies.size(), 1u);
  const Rect picture = Picture(*map);
  EXPECT_NEAR(enemies[0].x, picture.center().x, 0.5f);
  EXPECT_GT(enemies[0].y, picture.y);
  EXPECT_LT(enemies[0].y, picture.y + 12);
}

TEST_F(MiniMapTest, SitsInTheTopRightCornerScaledWithTheScreen) {
  struct Case {
    int width, height;
    Rect frame;
  };
  MiniMap* map = Map(Object("Walker"));
  // Size and margin scale with screen height over 720, not with width. At 1080 the factor is 1.5,
  // giving a margin of 24, a side of 330 and x = 1920 - 24 - 330 = 1566. At 1024 by 768 it is
  // 1.0667, although the screen is narrower.
  for (const Case& c : {Case{1280, 720, {1044, 16, 220, 220}}, Case{1920, 1080, {1566, 24, 330, 330}},
                        Case{1024, 768, {1024 - 17.0667f - 234.667f, 17.0667f, 234.667f, 234.667f}}}) {
    RenderWorld::Current().SetScreenSize(c.width, c.height);
    t.Frames(1);
    const Rect frame = map->screenRect();
    EXPECT_NEAR(frame.x, c.frame.x, 0.01f) << c.width;
    EXPECT_NEAR(frame.y, c.frame.y, 0.01f) << c.width;
    EXPECT_NEAR(frame.width, c.frame.width, 0.01f) << c.width;
    const UICommand* drawn = Image("MiniMapFrame");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->rect, frame);
    // The camera draws the picture inside the frame; its rectangle counts from the bottom left.
    const Rect picture = Picture(*map);
    const Vec4 pixels = map->camera()->pixelRect();
    EXPECT_NEAR(pixels.x, picture.x, 0.01f);
    // Turns a top-left y into a bottom-left one: on a screen 720 high, a box 20 from the top and
    // 200 high starts at 720 - 20 - 200 = 500.
    EXPECT_NEAR(pixels.y, c.height - picture.y - picture.height, 0.01f);
    EXPECT_NEAR(pixels.z, picture.width, 0.01f);
  }
}

TEST_F(MiniMapTest, StartsAtTheStoredHeightBroughtIntoRange) {
  struct Case {
    std::optional<float> stored;
    float used;
    bool named;  // the log says the stored value was out of range
  };
  GameObject* walker = Object("Walker", {0, 2, 0});
  // Nothing stored gives 40 and 55 is kept, while 500 comes down to 120 and -3 up to 12, both with
  // a message in the log.
  for (const Case& c :
       {Case{std::nullopt, 40, false}, Case{55, 55, false}, Case{500, 120, true}, Case{-3, 12, true}}) {
    if (c.stored)
      Store().SetFloat(MiniMap::kHeightKey, *c.stored);
    else
      Store().DeleteKey(MiniMap::kHeightKey);
    // The cases share one log, so an earlier case's message would otherwise be found again.
    t.log().lines.clear();
    MiniMap* map = Map(walker);
    t.Frames(1);
    EXPECT_EQ(map->height(), c.used);
    EXPECT_NEAR(map->camera()->transform().position().y, 2 + c.used, 1e-4f);
    // An orthographic size is half the visible height, so a map of 40 m has 20.
    EXPECT_NEAR(map->camera()->orthographicSize, c.used / 2, 1e-4f);
    EXPECT_EQ(t.log().Contains("is outside 12 to 120"), c.named) << c.used;
    // Held across the removal to watch the camera go: after one frame it may remain if disabled,
    // after two the reference must be empty.
    const Ref<Camera> camera = map->camera();
    t->Destroy(&map->gameObject());
    t.Frames(1);
    EXPECT_TRUE(!camera || !camera->enabled());
    t.Frames(1);
    EXPECT_FALSE(camera) << "a removed map takes its camera along";
  }
}

TEST_F(MiniMapTest, ZoomingStoresTheNewHeight) {
  // Stored before the map's first frame, so that it starts from 50 and not from the default.
  Store().SetFloat(MiniMap::kHeightKey, 50);
  MiniMap* map = Map(Object("Walker"));
  t.Frames(1);
  map->ZoomOut();
  // One zoom step is 4 m, and it is stored at once, with no frame in between.
  EXPECT_EQ(Store().GetFloat(MiniMap::kHeightKey), 54);
  // The equals key zooms in one step, from 54 back to 50. Pressing and releasing take two frames,
  // and three are run.
  Play("0 down equals\n1 up equals\n");
  t.Frames(3);
  EXPECT_EQ(map->height(), 50);
  EXPECT_EQ(Store().GetFloat(MiniMap::kHeightKey), 50);
  map->SetHeight(1000);
  EXPECT_EQ(Store().GetFloat(MiniMap::kHeightKey), 120);
  // NaN has no place in the range, so it is ignored, and both the map and the store keep 120.
  map->SetHeight(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(map->height(), 120);
  EXPECT_EQ(Store().GetFloat(MiniMap::kHeightKey), 120);
}

TEST_F(MiniMapTest, HidingTheMapHidesItsCameraAndMarkers) {
  Object("Enemy", {2, 0, 2})->SetTag("Enemy");
  MiniMap* map = Map(Object("Walker"));
  t.Frames(1);
  map->gameObject().SetActive(false);
  t.Frames(1);
  EXPECT_FALSE(map->camera()->enabled());
  EXPECT_TRUE(Boxes(Red).empty());
  map->gameObject().SetActive(true);
  t.Frames(1);
  EXPECT_TRUE(map->camera()->enabled());
  // Exactly one box shows that the marker came back and was not added twice.
  EXPECT_EQ(Boxes(Red).size(), 1u);
}

// Store() is never called here, so there is no settings service: the height starts at 40, and
// zooming still works without a place to save it.
TEST_F(MiniMapTest, WithoutAStoreItUsesTheDefaultHeight) {
  MiniMap* map = Map(Object("Walker"));
  t.Frames(1);
  EXPECT_EQ(map->height(), 40);
  map->ZoomIn();
  EXPECT_EQ(map->height(), 36);
}

}  // namespace
}  // namespace ih::test
