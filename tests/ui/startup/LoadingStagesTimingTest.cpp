// When start-up's first stage ends: with the frame it began in, so the login starts before the
// next frame, and the main screen stays covered meanwhile.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "sdk/bridge/NativeMethods.h"
#include "ui/UICanvas.h"
#include "ui/main/MainUI.h"
#include "ui/startup/LoadingUI.h"

namespace glorvin::test {
namespace {

class LoadingStagesTimingTest : public ScreensFixture {
 protected:
  LoadingUI* Loading() {
    Node* node = UICanvas::Instance().GetNode().Find("LoadingUI");
    return node ? node->GetComponent<LoadingUI>() : nullptr;
  }
};

TEST_F(LoadingStagesTimingTest, TheLoginIsAskedForWithTheFirstFrame) {
  GameScreens::Open(runtime());
  ASSERT_NE(Loading(), nullptr);
  Frames(1);
  ASSERT_NE(Loading(), nullptr);
  EXPECT_EQ(Loading()->currentProgress, 1);
  // With the native SDK the login stage starts by asking it for the login information.
  EXPECT_EQ(sdk->CallsOf(native_method::GET_LOGIN_INFO).size(), 1u);
  EXPECT_NE(UICanvas::Instance().GetNode().Find(LoadingUI::LAZY_NAME), nullptr);
  for (const auto& child : MainUI::ins()->GetNode().Children()) EXPECT_FALSE(child->ActiveSelf()) << child->Name();
}

}  // namespace
}  // namespace glorvin::test
