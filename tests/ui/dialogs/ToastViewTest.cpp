/*
 * Shows notices in an offscreen desktop window and checks their text, layout, timing and pixels. A
 * notice enters through Kiv::ShowToast and is shown by the ToastView behind ToastPresenter, whose
 * nodes are found by the path Toast/Panel/Text. Tests advance the runtime's time, then call Draw,
 * which copies the target's pixels into the fixture and saves a PNG. Luminance and LitPixelsInText
 * read that copy, so they describe the latest Draw and not the current frame.
 */
#include "ui/dialogs/ToastView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Screen.h"
#include "platform/sdl/OffscreenTarget.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "sdk/Kiv.h"
#include "support/TestRuntime.h"
#include "ui/dialogs/UIModule.h"

namespace glorvin {
namespace {

// A desktop game window drawn offscreen: a white screen, no native SDK.
class DesktopToast : public ::testing::Test {
 protected:
  // The target needs the runtime, so t must stay declared before it. The white background makes
  // the dark panel, and later its absence, measurable.
  DesktopToast() : target(t.runtime(), 540, 960) {
    UIModule::Install(t.runtime());
    Node& background = scene.RootCanvas().CreateChild("Background");
    background.SetAnchors({0, 0}, {1, 1});
    background.AddComponent<UIImage>().color = Color{1, 1, 1, 1};
  }
  // Checked here because a gtest ASSERT cannot be used in a constructor; a fatal failure in SetUp
  // also keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(target.Ok()) << target.ErrorText(); }

  // The moment keeps several pictures of one test apart, as in the endings .shown.png and
  // .gone.png.
  void Draw(const std::string& moment) {
    auto read = target.ReadPixels();
    ASSERT_TRUE(read) << read.ErrorText();
    pixels = std::move(*read);
    const auto dir = std::filesystem::path(GLORVIN_BINARY_DIR) / "render";
    std::filesystem::create_directories(dir);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    EXPECT_TRUE(target.SaveScreenshot(
        (dir / (std::string(info->test_suite_name()) + "." + info->name() + "." + moment + ".png")).string()));
  }
  // Takes a point in screen units, maps it to a window pixel and averages the three colour
  // channels, from 0 for black to 255 for white.
  int Luminance(Vec2 screen) const {
    const Vec2 w = scene.GetRuntime().Get<Screen>().Mapping().ScreenToWindow(screen);
    const uint8_t* p = pixels.Pixel(static_cast<int>(w.x), static_cast<int>(w.y));
    return (p[0] + p[1] + p[2]) / 3;
  }
  Node* Panel() const { return scene.Find("Toast/Panel"); }
  // Bright pixels inside the panel's text area: the letters, white on the dark panel.
  int LitPixelsInText() const {
    Vec2 corners[4];
    scene.Find("Toast/Panel/Text")->GetWorldCorners(corners);
    int lit = 0;
    // Samples every second unit, staying 2 units inside the edges. Each comparison adds 0 or 1.
    for (float y = corners[0].y + 2; y < corners[1].y - 2; y += 2) {
      for (float x = corners[0].x + 2; x < corners[3].x - 2; x += 2) lit += Luminance({x, y}) > 180;
    }
    return lit;
  }
  // Laid out as drawn (540 window pixels for 1080 units): every character on its line, inside
  // the panel.
  void ExpectWholeText(const Text& text) const {
    const TextLayout& layout = text.Layout(scene.Fonts(), 0.5f);
    size_t shown = 0;
    for (const auto& line : layout.lines) shown += line.length;
    size_t spaces = 0;
    // A wrapped line may leave out the space it broke at, so spaces are allowed to be missing.
    // "Not enough coins" has 16 characters and 2 spaces, so its lines must hold at least 14.
    for (char c : text.text) spaces += c == ' ';
    EXPECT_GE(shown + spaces, text.text.size()) << text.text;
    EXPECT_LE(layout.height, text.GetNode().Size().y + 1) << text.text;
  }
  // Only x is the middle. The y lies 6 units above the bottom edge, to sample bare panel and not a
  // letter.
  Vec2 PanelCentre() const {
    Vec2 corners[4];
    Panel()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, corners[0].y + 6};
  }

  test::TestRuntime t;
  Scene& scene = t.runtime().Get<Scene>();
  OffscreenTarget target;
  Image pixels;
};

TEST_F(DesktopToast, ANoticeIsShownAtTheBottomForAboutTwoSeconds) {
  Kiv::ShowToast("Not enough coins");
  t.Run(0.5);
  Draw("shown");
  ASSERT_NE(Panel(), nullptr);
  const auto* text = scene.Find("Toast/Panel/Text")->GetComponent<Text>();
  EXPECT_EQ(text->text, "Not enough coins");
  ExpectWholeText(*text);
  EXPECT_LT(Luminance(PanelCentre()), 90);
  EXPECT_GT(LitPixelsInText(), 20);
  Vec2 corners[4];
  Panel()->GetWorldCorners(corners);
  EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 540, 1);
  EXPECT_LT(corners[0].y, 400);

  // Makes 2.2 seconds in all. The panel node still exists afterwards, merely hidden, so its place
  // can be sampled and must be white again.
  t.Run(1.7);
  EXPECT_FALSE(static_cast<ToastView&>(t.runtime().Get<ToastPresenter>()).Visible());
  Draw("gone");
  EXPECT_GT(Luminance(PanelCentre()), 250);
}

TEST_F(DesktopToast, ALaterNoticeReplacesTheOneOnScreenAndRestartsItsTime) {
  Kiv::ShowToast("First");
  t.Run(1.5);
  Kiv::ShowToast("Second, a longer notice than the first one");
  // The first notice is 2.5 seconds old and would be gone; the second has had only 1.0 and ends
  // after another 1.2.
  t.Run(1.0);
  auto& toast = static_cast<ToastView&>(t.runtime().Get<ToastPresenter>());
  EXPECT_TRUE(toast.Visible());
  const auto* text = scene.Find("Toast/Panel/Text")->GetComponent<Text>();
  EXPECT_EQ(text->text, "Second, a longer notice than the first one");
  ExpectWholeText(*text);
  // The root canvas and one toast: the second notice reuses the nodes of the first.
  ASSERT_EQ(scene.Roots().size(), 2u);
  Draw("replaced");
  EXPECT_LT(Luminance(PanelCentre()), 90);
  t.Run(1.2);
  EXPECT_FALSE(toast.Visible());
}

TEST_F(DesktopToast, TheToastSurvivesAnUnloadOfTheScreens) {
  Kiv::ShowToast("Saved");
  // The toast's nodes must outlive the unload and still take a new text.
  scene.Unload();
  t.Step();
  ASSERT_NE(Panel(), nullptr);
  Kiv::ShowToast("Again");
  t.Step();
  EXPECT_EQ(scene.Find("Toast/Panel/Text")->GetComponent<Text>()->text, "Again");
}

TEST_F(DesktopToast, AVeryLongNoticeWrapsInsteadOfBeingCut) {
  const std::string notice =
      "Error:3\nCode:The strategy document could not be loaded, please check the network and try again";
  Kiv::ShowToast(notice);
  t.Run(0.5);
  Draw("wrapped");
  const auto* text = scene.Find("Toast/Panel/Text")->GetComponent<Text>();
  // The line break in the notice alone gives two lines, so a third proves that the text wrapped.
  EXPECT_GE(text->Layout(scene.Fonts(), 0.5f).lines.size(), 3u);
  ExpectWholeText(*text);
  EXPECT_LE(Panel()->Size().x, ToastView::MAX_TEXT_WIDTH + 100);
}

}  // namespace
}  // namespace glorvin
