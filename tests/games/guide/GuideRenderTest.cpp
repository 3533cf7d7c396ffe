// The new-user guide drawn offscreen at 1080 x 1920: its registration card under the dark mask
// with the hand on its path, then the cash-out hint in the card's place. The PNGs go to
// <build>/render/ for people to look at.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fx/FxComponents.h"
#include "games/guide/GuideModule.h"
#include "games/guide/GuideView.h"
#include "games/scratch/ScratchGameModule.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Node.h"
#include "scene/templates/ComponentRegistry.h"
#include "ui/UICanvas.h"
#include "ui/UiFixture.h"
#include "ui/dialogs/RootView.h"

namespace glorvin::test {
namespace {

class GuideRender : public ::testing::Test, public UiFixture {
 protected:
  GuideRender() : target(runtime(), 1080, 1920) {
    FxComponents::Register(runtime().Get<ComponentRegistry>());
    ScratchGameModule::Install(runtime());
    GuideModule::RegisterComponents(runtime().Get<ComponentRegistry>());
  }

  Image Draw(const std::string& name) {
    Frames(1);
    const std::filesystem::path dir = std::filesystem::path(GLORVIN_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(target.SaveScreenshot((dir / name).string()));
    auto read = target.ReadPixels();
    EXPECT_TRUE(read) << read.ErrorText();
    return read ? std::move(*read) : Image();
  }
  static std::array<int, 3> At(const Image& image, Vec2 screen) {
    const uint8_t* p = image.Pixel(static_cast<int>(screen.x), static_cast<int>(1920 - screen.y));
    return {p[0], p[1], p[2]};
  }
  static int Distance(std::array<int, 3> a, std::array<int, 3> b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  }

  OffscreenTarget target;
};

TEST_F(GuideRender, TheCardWithItsHandThenTheCashOutHint) {
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  UICanvas::Instance().GotoView<RootView>();
  GuideView* guide = UICanvas::Instance().GotoView<GuideView>();
  ASSERT_NE(guide, nullptr) << (rt.errors.empty() ? "" : rt.errors.front());
  GameServerLuckyScratch card;
  card.award = {0, "USD", 1, 0, "register", true};
  card.awardExt = {0, "GOLD", 100, 0, "", false};
  guide->SetScratcherCard(card);
  Frames(40);
  ASSERT_NE(guide->handObj, nullptr);
  ASSERT_NE(guide->palpayObj, nullptr);
  ASSERT_NE(guide->cardObj, nullptr);
  const Vec3 handBefore = guide->handObj->LocalPosition();
  const Image withHand = Draw("GuideView.Hand.png");
  Frames(15);
  EXPECT_TRUE(guide->handObj->ActiveInHierarchy());
  const Vec3 handAfter = guide->handObj->LocalPosition();
  EXPECT_TRUE(handBefore.x != handAfter.x || handBefore.y != handAfter.y) << "the hand moves along its path";
  EXPECT_FALSE(guide->palpayObj->ActiveInHierarchy());

  guide->ShowPalpay();
  Frames(40);
  const Image hint = Draw("GuideView.CashOutHint.png");
  EXPECT_TRUE(guide->palpayObj->ActiveInHierarchy());
  EXPECT_FALSE(guide->cardObj->ActiveInHierarchy());
  ASSERT_NE(guide->btnObj, nullptr);
  const Vec2 button = Centre(*guide->btnObj);
  EXPECT_GT(Distance(At(withHand, button), At(hint, button)), 60) << "the play-now button where the card was";
  EXPECT_TRUE(rt.errors.empty()) << (rt.errors.empty() ? "" : rt.errors.front());
}

}  // namespace
}  // namespace glorvin::test
