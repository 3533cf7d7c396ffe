// The back-key stack: checked once per frame in which the back key arrived, running only the top
// action, which stays until its owner pops it.

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "ui/EscapeEntry.h"
#include "ui/EscapeManager.h"

namespace glorvin::test {
namespace {

using ::testing::ElementsAre;

class EscapeTest : public ::testing::Test, public UiFixture {
 protected:
  EscapeManager& escapes() { return EscapeManager::Instance(); }
};

TEST_F(EscapeTest, BackKeyWithAnEmptyStackDoesNothing) {
  BackKey();
  EXPECT_TRUE(escapes().actions.empty());
  EXPECT_TRUE(rt.errors.empty());
}

TEST_F(EscapeTest, OnlyTheTopActionRunsAndItStays) {
  std::vector<std::string> ran;
  EscapeManager::AddEscape([&] { ran.push_back("bottom"); });
  EscapeManager::AddEscape([&] { ran.push_back("top"); });
  BackKey();
  BackKey();
  EXPECT_THAT(ran, ElementsAre("top", "top"));
  EXPECT_EQ(escapes().actions.size(), 2u);
  EscapeManager::RemoveEscape();
  BackKey();
  EXPECT_THAT(ran, ElementsAre("top", "top", "bottom"));
}

TEST_F(EscapeTest, NothingRunsInFramesWithoutTheBackKey) {
  int ran = 0;
  EscapeManager::AddEscape([&] { ++ran; });
  Frames(5);
  EXPECT_EQ(ran, 0);
  BackKey();
  Frames(3);
  EXPECT_EQ(ran, 1);
}

TEST_F(EscapeTest, AnActionMayPopItselfAndPushAnother) {
  std::vector<std::string> ran;
  EscapeManager::AddEscape([&] {
    ran.push_back("first");
    EscapeManager::RemoveEscape();
    EscapeManager::AddEscape([&] { ran.push_back("second"); });
  });
  BackKey();
  BackKey();
  EXPECT_THAT(ran, ElementsAre("first", "second"));
  EXPECT_EQ(escapes().actions.size(), 1u);
}

TEST_F(EscapeTest, PoppingAnEmptyStackIsHarmless) {
  EscapeManager::RemoveEscape();
  EXPECT_TRUE(escapes().actions.empty());
  EXPECT_TRUE(rt.errors.empty());
}

// A drawer and the panel it opened close in either order: each takes off its own entry and the
// one below them runs again.
TEST_F(EscapeTest, AnEntryRemovesExactlyItsOwnActionWhereverItStands) {
  std::vector<std::string> ran;
  EscapeManager::AddEscape([&] { ran.push_back("screen"); });
  for (bool drawerFirst : {true, false}) {
    SCOPED_TRACE(drawerFirst ? "drawer closed first" : "panel closed first");
    ran.clear();
    EscapeEntry drawer;
    drawer.Push([&] { ran.push_back("drawer"); });
    {
      EscapeEntry panel;
      panel.Push([&] { ran.push_back("panel"); });
      panel.Push([&] { ran.push_back("panel again"); });
      EXPECT_EQ(escapes().actions.size(), 3u) << "a second push keeps the entry it holds";
      if (drawerFirst) {
        drawer.Pop();
        EXPECT_FALSE(drawer.Held());
        BackKey();
        EXPECT_THAT(ran, ElementsAre("panel"));
      } else {
        panel.Pop();
        BackKey();
        EXPECT_THAT(ran, ElementsAre("drawer"));
      }
    }
    // The panel went away with its entry; the drawer's goes with it too.
    drawer.Pop();
    drawer.Pop();
    ASSERT_EQ(escapes().actions.size(), 1u);
    ran.clear();
    BackKey();
    EXPECT_THAT(ran, ElementsAre("screen"));
  }
}

}  // namespace
}  // namespace glorvin::test
