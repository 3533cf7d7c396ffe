// Draws the drawer, each wallet panel, the form with text typed, the history and both dialogs as
// a player meets them, saves each frame as a PNG in the build folder (to look at) and checks that
// it shows the drawn screen, not a blank target.

#include <gtest/gtest.h>

#include <filesystem>

#include "WalletSession.h"
#include "support/PixelChecks.h"

namespace glorvin::test {
namespace {

namespace fs = std::filesystem;

class WalletRender : public WalletSession {};

TEST_F(WalletRender, EveryScreenOfTheWalletIsDrawn) {
  Start({WalletPlan(0, 1000)});
  rt->errors.clear();  // the start-up's, which are not the wallet's
  const struct Stage {
    const char* name;
    const char* script;
    const char* shown;
  } stages[] = {
      {"drawer", "click MainUI/TopUI/SetBtn\nwait-for //leftPanel/Daily 5\nwait 1\n", "//leftPanel/Daily"},
      {"reject-dialog", "click //leftPanel/Cash\nwait-for //rejectPanel 5\nwait 0.6\n", "//rejectPanel"},
      {"coin-list",
       "click //rejectPanel/Panel/btn\nwait 0.8\nadmin grant {visitor} USD 45\nadmin grant {visitor} GOLD 60000\n"
       "click //leftPanel/Coin\nwait-for //coinPanel//Content/2 5\nwait 0.6\n",
       "//coinPanel//Content/2"},
      {"cash-list", "key back\nwait 0.6\nclick //leftPanel/Cash\nwait-for //moneyPanel//Content/2 5\nwait 0.6\n",
       "//moneyPanel//Content/2"},
      {"form-typed",
       "click //moneyPanel//Content/0\nwait-for //withdrawPanel/emailInputField 3\nwait 0.4\n"
       "click //withdrawPanel/emailInputField\ntype player@example.com\n"
       "click //withdrawPanel/confirmInputField\ntype player@example.com\nwait 0.3\n",
       "//withdrawPanel/confirmInputField"},
      {"alert-dialog", "click //withdrawPanel/withdrawBtn\nwait-for //alertPanel 5\nwait 0.6\n", "//alertPanel"},
      {"history",
       "click //alertPanel/Panel/btn\nwait 0.6\nclick //moneyPanel/Header/historyBtn\n"
       "wait-for //historyPanel//Content/0 5\nwait 0.6\n",
       "//historyPanel//Content/0"},
      {"settings",
       "key back\nwait 0.6\nkey back\nwait 0.6\nclick //leftPanel/Setting\nwait-for //settingsPanel/MusicRow 3\n"
       "wait 0.6\n",
       "//settingsPanel/MusicRow"},
  };
  const fs::path folder = fs::path(GLORVIN_BINARY_DIR) / "wallet-render";
  fs::create_directories(folder);
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    ASSERT_EQ(Play(stage.script), 0) << output;
    EXPECT_TRUE(Shown(stage.shown));
    const fs::path file = folder / (std::string(stage.name) + ".png");
    auto saved = screen->SaveScreenshot(file.string());
    ASSERT_TRUE(saved) << saved.ErrorText();
    auto pixels = screen->ReadPixels();
    ASSERT_TRUE(pixels) << pixels.ErrorText();
    EXPECT_GT(DistinctColours(*pixels), 200u);
  }
  EXPECT_TRUE(rt->errors.empty()) << (rt->errors.empty() ? "" : rt->errors.front());
}

}  // namespace
}  // namespace glorvin::test
