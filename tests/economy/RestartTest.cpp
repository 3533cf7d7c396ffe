// The managers survive a restart within the server day: a second run on the same SQLite store,
// with the server mirror the last balance change carried, finds the cursors where they were and
// the cool-downs still running.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "EconomyFixture.h"
#include "TestStrategies.h"
#include "base/Log.h"
#include "base/Random.h"
#include "economy/GameStrategyManagers.h"
#include "economy/ScratchManager.h"
#include "economy/SlotManager.h"
#include "economy/TurntableManager.h"
#include "platform/Host.h"
#include "platform/sqlite/SqliteSettings.h"

namespace glorvin::test {
namespace {

class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/glorvin-economy-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  bool Ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

std::vector<StrategyItem> Document() {
  return {
      Item("scratch_cash", "r1",
           Scratch(Motivation(4, 3, 0, 0, 0), {Card("GOLD", 1, 0), Card("GOLD", 2, 0), Card("GOLD", 3, 0)}, {})),
      // Slot: one free spin, then video spins, each from the third on after 600 s; tokens: 2, then 300 s.
      Item("slot_cash", "r1", Slot(Motivation(2, 0, 0, 600, 5), {SlotPrize("1", 10, 1)}, 75, {TokenSpins(2, 300)})),
      // Wheel: positions 0 and 1 free, 2 a video spin, 3 free, 4 a video spin after 1200 s.
      Item("turntable_cash", "r1", Wheel(Motivation(3, 2, 1, 1200, 3), {WheelPrize("1", 10, 1)})),
  };
}

// One run of the game: its own runtime on the store at `path`, the device clock at `seconds`.
class GameRun {
 public:
  GameRun(const std::string& path, int64_t seconds, const std::string& loginArchive) {
    clock = &runtime.Install<Clock>(std::make_unique<ManualClock>(seconds * 1000, 0));
    runtime.Get<Log>().SetEchoErrors(false);
    runtime.Install<Settings>(SqliteSettings::Open(path, runtime.Get<Log>()));
    runtime.Install<Random>(std::make_unique<Random>(7));
    runtime.Install<Host>(std::make_unique<RecordingHost>());
    runtime.Install<HttpClient>(std::make_unique<FakeHttpClient>());
    const std::string now = DateTime::FromSeconds(seconds).ToString();
    runtime.Get<AppConfig>().ApplyLoginTime(now, now);
    StartEconomy(runtime);
    runtime.Get<RemoteArchiveManager>().SetArchiveStr(loginArchive);
    runtime.Get<ConfigNetworkManager>().HandleData(Document());
  }
  GameStrategyManagers& managers() { return runtime.Get<GameStrategyManagers>(); }
  // What the server holds: the archive the last balance change carried.
  std::string ServerArchive() { return runtime.Get<RemoteArchiveManager>().GetArchiveStr(); }

  Runtime runtime;
  ManualClock* clock = nullptr;
};

TEST(RestartTest, CursorsAndCoolDownsSurviveARestartWithinTheDay) {
  TempFolder folder;
  ASSERT_TRUE(folder.Ok());
  const std::string store = folder.File("settings.db");
  const int64_t start = TEST_DAY + 3600;
  std::string serverArchive;
  {
    GameRun first(store, start, "");
    SlotManager& slot = *first.managers().slotManager;
    for (int i = 0; i < 3; ++i) slot.Play(SlotInfo::TYPE_VIDEO);  // the third reaches a locked spin
    slot.Play(SlotInfo::TYPE_TOKEN);
    slot.Play(SlotInfo::TYPE_TOKEN);  // tokens cool down
    TurntableManager& wheel = *first.managers().turntableManager;
    for (int i = 0; i < 4; ++i) wheel.Play();  // onto the locked video spin
    ASSERT_EQ(wheel.GetProgress().countdown, 1200);
    first.managers().scratchManager->Play(true);
    serverArchive = first.ServerArchive();
  }

  GameRun second(store, start + 100, serverArchive);
  SlotManager& slot = *second.managers().slotManager;
  EXPECT_EQ(slot.videoIndex(), 3);
  EXPECT_EQ(slot.index(), 2);
  const SlotPrograss prograss = slot.GetPrograss();
  EXPECT_EQ(prograss.Find(SlotInfo::TYPE_VIDEO)->countdown, 500);
  EXPECT_EQ(prograss.Find(SlotInfo::TYPE_TOKEN)->countdown, 200);
  TurntableManager& wheel = *second.managers().turntableManager;
  EXPECT_EQ(wheel.index(), 4);
  EXPECT_EQ(wheel.GetProgress().countdown, 1100);
  EXPECT_EQ(second.managers().scratchManager->index(), 1);
}

TEST(RestartTest, ARestartOnTheNextDayStartsAFreshDay) {
  TempFolder folder;
  ASSERT_TRUE(folder.Ok());
  const std::string store = folder.File("settings.db");
  std::string serverArchive;
  {
    GameRun first(store, TEST_DAY + 3600, "");
    SlotManager& slot = *first.managers().slotManager;
    slot.Play(SlotInfo::TYPE_TOKEN);
    slot.Play(SlotInfo::TYPE_TOKEN);
    for (int i = 0; i < 4; ++i) first.managers().turntableManager->Play();
    serverArchive = first.ServerArchive();
  }
  GameRun second(store, TEST_DAY + 86400 + 60, serverArchive);
  SlotManager& slot = *second.managers().slotManager;
  EXPECT_EQ(slot.index(), 0);
  EXPECT_EQ(slot.GetPrograss().Find(SlotInfo::TYPE_TOKEN)->leftTimes, 2);
  EXPECT_EQ(second.managers().turntableManager->index(), 0);
  EXPECT_EQ(second.managers().turntableManager->GetProgress().leftTimes, 2);
}

}  // namespace
}  // namespace glorvin::test
