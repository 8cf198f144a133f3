// Bullet holes per surface: which group a hit surface belongs to, and the pools that place and reuse the
// decals.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/weapons/BulletHoles.h"
#include "platform/weapons/WeaponsTypes.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// Checks first how a group is chosen for a surface, then how its holes are placed. Surface builds
// targets that differ in tag, render material and physics material, and BulletHoles::Match is
// judged by which element of its own groups it points to. The pool checks then call
// DecalPool::Place directly, without a weapon, and follow the hole objects by address to tell a
// new one from a reused one. The constructor registers the component types before a test body adds
// them.
class BulletHolesTest : public ::testing::Test {
 protected:
  BulletHolesTest() {
    RegisterRenderTypes();
    RegisterWeaponsTypes();
  }

  // A null material or physic adds no component for it, so a surface made from a tag alone has
  // neither to match by.
  GameObject* Surface(const char* tag, const char* material = nullptr, const char* physic = nullptr) {
    GameObject* obj = t->CreateObject(std::string("Surface ") + tag);
    obj->SetTag(tag);
    if (material) obj->AddComponent<MeshRenderer>()->SetMaterial(0, material);
    if (physic) obj->AddComponent<PhysicMaterial>()->material = {physic};
    return obj;
  }

  TestRuntime t{"weapons"};
};

TEST_F(BulletHolesTest, RecordsStartCatchingEverythingOrHoldWhatTheyAreGiven) {
  const SmartBulletHoleGroup any;
  EXPECT_EQ(any.tag, "Everything");
  EXPECT_TRUE(any.catchesAll());
  EXPECT_FALSE(any.material || any.physicMaterial || any.bulletHole.decal);
  // Tag, render material, physics material, pool: the two in the middle are both a braced name, so
  // swapping them would still compile. Different names here make a swap show up.
  const SmartBulletHoleGroup metal("Enemy", {"Metal"}, {"Steel"}, DecalPool({"Scar"}, 4));
  EXPECT_EQ(metal.tag, "Enemy");
  EXPECT_EQ(metal.material.asset, "Metal");
  EXPECT_EQ(metal.physicMaterial.asset, "Steel");
  EXPECT_EQ(metal.bulletHole.decal.name, "Scar");
  EXPECT_EQ(metal.bulletHole.size, 4);
}

TEST_F(BulletHolesTest, ASurfaceTakesTheFirstGroupOfItsTagMaterialOrPhysicsMaterialElseTheCatchAll) {
  GameObject* weapon = t->CreateObject("Weapon");
  auto* holes = weapon->AddComponent<BulletHoles>();
  // Match returns a pointer into this vector, so the cases below name groups by index and the list
  // stays unchanged until they have all run.
  holes->groups = {SmartBulletHoleGroup(),  // catch-all first: still only the fallback
                   SmartBulletHoleGroup("Enemy", {}, {}, {}), SmartBulletHoleGroup("", {"Concrete"}, {}, {}),
                   SmartBulletHoleGroup("", {}, {"Wood"}, {})};
  const struct {
    GameObject* surface;
    size_t group;
  } cases[] = {
      {Surface("Enemy", "Concrete"), 1},           // the tag's group comes before the material's
      {Surface("Untagged", "Concrete"), 2},        // by render material
      {Surface("Untagged", "Metal", "Wood"), 3},   // by physics material
      {Surface("Untagged", "Metal", "Steel"), 0},  // nothing else fits: the catch-all
  };
  for (const auto& c : cases)
    EXPECT_EQ(holes->Match(*c.surface), &holes->groups[c.group]) << c.surface->name();

  // The groups left want Enemy, Concrete or Wood, and a bare Untagged surface offers none of them,
  // so Match gives null and Place has to cope with that.
  holes->groups.erase(holes->groups.begin());
  EXPECT_EQ(holes->Match(*Surface("Untagged")), nullptr);
  EXPECT_EQ(holes->Place(*Surface("Untagged"), Vec3(0), kUp), nullptr) << "no group: no hole";
}

TEST_F(BulletHolesTest, APoolPlacesHolesOnTheSurfaceFacingOutAndReusesTheOldestWhenFull) {
  GameObject* wall = Surface("Untagged");
  wall->transform().SetPosition({0, 0, 5});
  DecalPool pool({"Hole"}, 2);
  GameObject* first = pool.Place({0, 1, 4.5f}, {0, 0, -1}, wall);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().parent(), &wall->transform()) << "it moves and goes with the surface";
  const Vec3 facing = first->transform().up();
  EXPECT_NEAR(facing.z, -1, 1e-4f) << "the decal's +y faces out of the surface";
  // The lift follows the normal: 4.5 + 0.02 * -1 = 4.48.
  EXPECT_NEAR(first->transform().position().z, 4.5f - 0.02f, 1e-4f) << "lifted off the surface";

  GameObject* second = pool.Place({1, 1, 4.5f}, {0, 0, -1}, wall);
  // The second hole filled the pool of 2, so this one is the first object moved from x = 0 to x =
  // 2, and the live count stays 2.
  GameObject* third = pool.Place({2, 1, 4.5f}, {0, 0, -1}, wall);
  EXPECT_NE(second, first);
  EXPECT_EQ(third, first) << "full: the oldest hole moves";
  EXPECT_NEAR(third->transform().position().x, 2, 1e-4f);
  EXPECT_EQ(pool.liveCount(), 2u);

  // A hole removed with its surface is made again when its turn comes.
  t->Destroy(wall);
  // The holes are children of the wall and go with it, so the pool must drop them before it can
  // reuse one. The earlier hole pointers are not read after this.
  t.Frames(1);
  EXPECT_EQ(pool.liveCount(), 0u);
  EXPECT_NE(pool.Place({0, 0, 0}, kUp, nullptr), nullptr);
  EXPECT_EQ(pool.liveCount(), 1u);
  EXPECT_EQ(DecalPool({}, 4).Place({0, 0, 0}, kUp, nullptr), nullptr) << "no template";
}

}  // namespace
}  // namespace ih::test
