// Kept template copies (TemplatePool), Spawn with and without a stand-in, and templates built detached.
#include <gtest/gtest.h>

#include "platform/core/TemplatePool.h"
#include "platform/core/TestTypes.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

class TemplatePoolTest : public ::testing::Test {
 protected:
  TemplatePoolTest() { RegisterTestTypes(); }
  ~TemplatePoolTest() override { Runtime::SetSpawnStandIn(nullptr); }
  int Crates() {
    int n = 0;
    // Counts parentless objects only. Copies that were put away are still in objects(), so they
    // count as well.
    for (const GameObject* obj : t->objects()) n += obj->name() == "Crate" && !obj->transform().parent();
    return n;
  }
  TestRuntime t{"core"};
};

TEST_F(TemplatePoolTest, ACopyShowsForItsTimeIsPutAwayAndIsTakenOutAgainForTheNext) {
  int asked = 0;
  TemplatePool pool([&](GameObject&) {
    ++asked;
    return 0.5f;
  });
  GameObject* first = pool.Spawn({"Crate"}, {1, 2, 3}, kIdentity);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().position(), Vec3(1, 2, 3));
  GameObject* second = pool.Spawn({"Crate"}, {0, 0, 0}, kIdentity);
  EXPECT_NE(second, first) << "the first is still showing";
  // 30 frames of 0.02 s make 0.6 s, past the 0.5 s the callback gave, so both copies are due.
  t.Frames(30, 0.02f);
  pool.PutAwayDue();
  EXPECT_EQ(Crates(), 2);
  EXPECT_FALSE(first->activeSelf()) << "put away after 0.5 s";
  // Either copy may serve, but no third is made: the count stays at 2.
  GameObject* third = pool.Spawn({"Crate"}, {4, 0, 0}, kIdentity);
  EXPECT_TRUE(third == first || third == second);
  EXPECT_TRUE(third->activeSelf());
  EXPECT_EQ(third->transform().position(), Vec3(4, 0, 0));
  EXPECT_EQ(Crates(), 2);
  EXPECT_EQ(asked, 1) << "asked once per template";

  t->Destroy(first);
  t->Destroy(second);
  t.Frames(1);
  pool.PutAwayDue();
  EXPECT_EQ(pool.size(), 0u) << "copies removed with their scene are forgotten";
  EXPECT_EQ(pool.Spawn({"NoSuchTemplate"}, {}, kIdentity), nullptr);
}

// Returning true tells Spawn that the template is dealt with, so no copy is made.
bool TakeCrates(Runtime&, const TemplateRef& templ, Vec3, Quat) {
  return templ.name == "Crate";
}

TEST_F(TemplatePoolTest, SpawnCopiesATemplateUnlessTheStandInTakesIt) {
  t->Spawn({"Crate"}, {}, kIdentity);
  EXPECT_EQ(Crates(), 1);
  Runtime::SetSpawnStandIn(&TakeCrates);
  t->Spawn({"Crate"}, {}, kIdentity);
  EXPECT_EQ(Crates(), 1) << "taken by the stand-in";

  // Holds the detached objects; they are freed with this vector, not by the runtime.
  std::vector<std::unique_ptr<GameObject>> built;
  const size_t objects = t->objects().size();
  const GameObject* root = t->BuildDetached({"Crate"}, built);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "rampage");
  EXPECT_EQ(built.size(), 3u) << "the crate, its lid and the handle";
  EXPECT_EQ(t->objects().size(), objects) << "not in the world";
  EXPECT_TRUE(Journal::Lines().empty() || Journal::Lines().back() != "handle.Awake") << "no hook ran";
}

}  // namespace
}  // namespace ih::test
