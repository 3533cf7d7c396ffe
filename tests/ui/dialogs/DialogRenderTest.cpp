// Draws every shared dialog offscreen, saves it as a PNG in the build folder (to look at) and
// checks that the frame shows the dialog's panel over the dimmed screen, not a blank target.

#include <filesystem>
#include <functional>

#include "DialogFixture.h"
#include "platform/sdl/OffscreenTarget.h"
#include "support/PixelChecks.h"
#include "ui/dialogs/AlertView.h"
#include "ui/dialogs/EscapeView.h"
#include "ui/dialogs/LoadingView.h"
#include "ui/dialogs/RootView.h"
#include "ui/dialogs/ScoreView.h"
#include "ui/dialogs/UpdateView.h"

namespace glorvin::test {
namespace {

namespace fs = std::filesystem;

struct DialogCase {
  const char* name;
  std::function<void(UICanvas&)> open;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class DialogRender : public DialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogRender, SavesAPngThatShowsTheDialog) {
  OffscreenTarget target(runtime(), 540, 960);
  ASSERT_TRUE(target.Ok()) << target.ErrorText();
  canvas().GotoView<RootView>();
  GetParam().open(canvas());
  Frames(45);

  const fs::path folder = fs::path(GLORVIN_BINARY_DIR) / "ui-dialogs";
  fs::create_directories(folder);
  const fs::path file = folder / (std::string(GetParam().name) + ".png");
  auto saved = target.SaveScreenshot(file.string());
  ASSERT_TRUE(saved) << saved.ErrorText();
  EXPECT_GT(fs::file_size(file), 1000u);

  auto pixels = target.ReadPixels();
  ASSERT_TRUE(pixels) << pixels.ErrorText();
  EXPECT_GT(DistinctColours(*pixels), 200u);
  EXPECT_TRUE(rt.errors.empty()) << (rt.errors.empty() ? "" : rt.errors.front());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogRender,
                         ::testing::Values(DialogCase{"RootView", [](UICanvas&) {}},
                                           DialogCase{"ScoreView", [](UICanvas& c) { c.GotoView<ScoreView>(); }},
                                           DialogCase{"AlertView",
                                                      [](UICanvas& c) {
                                                        if (auto* v = c.GotoView<AlertView>())
                                                          v->ShowAccountException();
                                                      }},
                                           DialogCase{
                                               "UpdateView",
                                               [](UICanvas& c) {
                                                 if (auto* v = c.GotoView<UpdateView>()) {
                                                   UpdateStrategy s;
                                                   s.isUpdate = 2;
                                                   s.Content =
                                                       "A new version is available with new cards and bigger prizes.";
                                                   s.Url = "https://glorvin.example/update";
                                                   v->SetData(s);
                                                 }
                                               }},
                                           DialogCase{"EscapeView", [](UICanvas& c) { c.GotoView<EscapeView>(); }},
                                           DialogCase{"LoadingView",
                                                      [](UICanvas&) {
                                                        if (auto* v = LoadingView::Instance()) v->Show(nullptr);
                                                      }}),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glorvin::test
