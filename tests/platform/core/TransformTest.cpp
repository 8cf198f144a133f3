// Transforms in a hierarchy: world placements follow every move of a parent whichever parts were read in
// between, through re-parenting, removed siblings and wide families; a watcher hears of a move once until
// the placement is read.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

// Builds small hierarchies, moves parents and parts, and compares the world positions that come
// out. Reads matter as much as moves here: some parts are read and others left unread before the
// next move, so a placement that missed an update would show as an old number. MoveCounter counts
// watcher calls, to show that reading a placement makes the next move count again.
struct MoveCounter final : TransformWatcher {
  void TransformMoved(Transform&) override { ++moves; }
  int moves = 0;
};

class TransformTest : public ::testing::Test {
 protected:
  GameObject* Make(const char* name, Vec3 at, GameObject* parent = nullptr) {
    GameObject* obj = t->CreateObject(name, parent);
    obj->transform().SetLocalPosition(at);
    return obj;
  }
  TestRuntime t;
};

TEST_F(TransformTest, PartsFollowTheirParentWhicheverWereReadInBetween) {
  GameObject* root = Make("Root", {0, 0, 0});
  GameObject* read = Make("Read", {1, 0, 0}, root);
  GameObject* unread = Make("Unread", {0, 1, 0}, root);
  GameObject* deep = Make("Deep", {0, 0, 1}, read);
  for (int i = 1; i <= 2; ++i) {
    // Only Read is asked for its position in this loop; Unread and Deep go through both moves and
    // the turn below without being read.
    root->transform().SetPosition({10.0f * static_cast<float>(i), 0, 0});
    EXPECT_EQ(read->transform().position(), Vec3(10.0f * static_cast<float>(i) + 1, 0, 0)) << i;
  }
  // Read's local (1, 0, 0) turns to (0, 0, -1), giving world (30, 0, -1). Deep adds its own (0, 0,
  // 1), turned to (1, 0, 0), giving (31, 0, -1). Unread lies on the axis of the turn, so its
  // offset stays.
  root->transform().SetPositionAndRotation({30, 0, 0}, EulerDegrees(0, 90, 0));
  EXPECT_NEAR(read->transform().position().z, -1, 1e-5f) << "turned a quarter about y: local x is world -z";
  EXPECT_NEAR(unread->transform().position().x, 30, 1e-5f);
  EXPECT_NEAR(unread->transform().position().y, 1, 1e-5f);
  EXPECT_NEAR(deep->transform().position().x, 30 + 1, 1e-5f) << "and local z is world x";
  EXPECT_NEAR(deep->transform().position().z, -1, 1e-5f);
}

TEST_F(TransformTest, RemovedSiblingsReparentingAndWideFamiliesKeepEveryPartInStep) {
  GameObject* root = Make("Root", {0, 0, 0});
  std::vector<GameObject*> parts;
  for (int i = 0; i < 70; ++i) parts.push_back(Make("Part", {0, static_cast<float>(i), 0}, root));
  for (GameObject* part : parts) (void)part->transform().position();  // every part read: all clean
  t->Destroy(parts[3]);
  t.Frames(1);
  // Drops the pointer to the destroyed part. Later indexes shift down by one, so parts[10] is the
  // part made at y = 11.
  parts.erase(parts.begin() + 3);
  GameObject* other = Make("Other", {0, 0, 100});
  parts[10]->transform().SetParent(&other->transform());  // world placement kept
  EXPECT_NEAR(parts[10]->transform().position().y, 11, 1e-5f);
  root->transform().SetPosition({5, 0, 0});
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i == 10) continue;
    EXPECT_NEAR(parts[i]->transform().position().x, 5, 1e-5f) << i;
  }
  EXPECT_NEAR(parts[10]->transform().position().x, 0, 1e-5f) << "it left the root";
  // The part kept world z = 0 under a parent at z = 100, so its local z is -100, and that is what
  // shows once the parent stands at 0.
  other->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(parts[10]->transform().position().z, -100, 1e-4f);
}

TEST_F(TransformTest, AWatcherHearsOfAMoveOnceUntilThePlacementIsRead) {
  GameObject* root = Make("Root", {0, 0, 0});
  GameObject* part = Make("Part", {1, 0, 0}, root);
  (void)part->transform().position();
  MoveCounter counter;
  part->transform().SetWatcher(&counter);
  root->transform().SetPosition({1, 0, 0});
  root->transform().SetPosition({2, 0, 0});
  // Third move without a read in between, this time of the part itself: still one call in all. The
  // read below gives 2 from the root plus 2 local, and lets the next move be told.
  part->transform().SetLocalPosition({2, 0, 0});
  EXPECT_EQ(counter.moves, 1);
  EXPECT_EQ(part->transform().position(), Vec3(4, 0, 0));
  root->transform().SetPosition({3, 0, 0});
  EXPECT_EQ(counter.moves, 2);
  // The counter is a local and the part lives on in the fixture's runtime, so the watcher is taken
  // off before the counter goes.
  part->transform().SetWatcher(nullptr);
}

}  // namespace
}  // namespace ih::test
