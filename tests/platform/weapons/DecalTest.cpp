// Decals: a mark fades over the end of its life and hides, and its pool reuses a hidden mark before it
// makes a new one or moves the oldest; the shared pools of marks that outlive what made them.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weapons/Decal.h"
#include "platform/weapons/Decals.h"

namespace ih::test {
namespace {

using DecalTest = WeaponsFixture;

float Alpha(const GameObject& mark) {
  return mark.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->color().a;
}

TEST_F(DecalTest, AMarkLiesOnTheSurfaceFadesOverTheEndOfItsLifeAndHides) {
  GameObject* wall = Box("Wall", {0, 0, 5}, {4, 4, 0.2f});
  DecalPool pool({"Mark"}, 4);
  GameObject* mark = pool.Place({0, 1, 4.9f}, {0, 0, -1}, wall, 2);
  ASSERT_NE(mark, nullptr);
  // Its quad faces out of the wall, at twice its size.
  const Transform& face = *mark->transform().GetChild(0);
  EXPECT_NEAR((face.rotation() * Vec3(0, 0, -1)).z, -1, 1e-4f);
  EXPECT_NEAR(mark->transform().lossyScale().x, 2, 1e-4f);
  EXPECT_FLOAT_EQ(Alpha(*mark), 0.8f);

  t.Seconds(0.75f);  // halfway through its half-second fade
  EXPECT_NEAR(mark->GetComponent<Decal>()->opacity(), 0.5f, 0.02f);
  EXPECT_NEAR(Alpha(*mark), 0.4f, 0.02f);
  t.Seconds(0.3f);
  EXPECT_FALSE(mark->activeSelf()) << "its life is over";
  EXPECT_EQ(pool.shownCount(), 0u);
  EXPECT_EQ(Decals::Of(t.rt()).liveCount(), 0u);
}

TEST_F(DecalTest, APoolReusesAHiddenMarkFirstThenMakesNewOnesThenMovesTheOldest) {
  DecalPool pool({"Mark"}, 3);
  GameObject* first = pool.Place({0, 0, 0}, kUp, nullptr);
  t.Seconds(0.5f);
  GameObject* second = pool.Place({1, 0, 0}, kUp, nullptr);
  t.Seconds(0.6f);  // the first is over, the second not
  ASSERT_FALSE(first->activeSelf());
  EXPECT_EQ(pool.Place({2, 0, 0}, kUp, nullptr), first) << "the hidden one comes back";
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(*first), 0.8f) << "shown fully again";
  GameObject* third = pool.Place({3, 0, 0}, kUp, nullptr);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(pool.liveCount(), 3u);
  EXPECT_EQ(pool.Place({4, 0, 0}, kUp, nullptr), second) << "full: the oldest placed moves";
  EXPECT_EQ(pool.liveCount(), 3u);

  // Marks that outlive what made them share one pool per template, grown to the largest size asked.
  DecalPool* scorch = Decals::Of(t.rt()).Pool({"Mark"}, 2);
  EXPECT_EQ(Decals::Of(t.rt()).Pool({"Mark"}, 5), scorch);
  EXPECT_EQ(scorch->size, 5);
  EXPECT_EQ(Decals::Of(t.rt()).Pool({}, 5), nullptr);
}

}  // namespace
}  // namespace ih::test
