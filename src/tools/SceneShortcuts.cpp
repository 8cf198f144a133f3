/*
 * Publishes two scene loads as named operations, so they can be reached by their strings.
 */
#include "tools/SceneShortcuts.h"

#include "platform/core/Runtime.h"

namespace game {

void test::Describe(ih::TypeBuilder<test>& t) {
  t.Op<&test::Scene>("Scene");
  t.Op<&test::Scene1>("Scene1");
}

void test::Scene() {
  ih::RT().LoadScene(0);
}

void test::Scene1() {
  ih::RT().LoadScene(1);
}

}  // namespace game
