// The local archive of the day's lists (dated keys, version keys) and the server mirror.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "TestStrategies.h"
#include "economy/BoxManager.h"
#include "economy/SlotManager.h"
#include "economy/TurntableManager.h"
#include "net/NetworkManager.h"
#include "platform/AppEvents.h"
#include "wire/Json.h"
#include "wire/Record.h"
#include "wire/ServerPaths.h"

namespace glorvin::test {
namespace {

// Each manager with a versioned list: how to build it and read its list back.
struct VersionedList {
  const char* name;
  const char* listKey;
  const char* versionKey;
  std::function<std::vector<ProgressItem>(Runtime&, MotivatedConfig)> build;
};

std::vector<VersionedList> VersionedLists() {
  return {
      {"Wheel", TurntableManager::ARCHIVE_TURNTABLE_PROGRESS, TurntableManager::ARCHIVE_TURNTABLE_PROGRESS_VERSION,
       [](Runtime& r, MotivatedConfig c) {
         return TurntableManager(r, Wheel(std::move(c), {WheelPrize("1", 1, 1)})).ProgressItems();
       }},
      {"Box", BoxManager::ARCHIVE_BOX_PROGRESS, BoxManager::ARCHIVE_BOX_PROGRESS_VERSION,
       [](Runtime& r, MotivatedConfig c) {
         return BoxManager(r, Box(std::move(c), {BoxPrize("GOLD", 1, 1)})).ProgressItems();
       }},
      {"SlotVideo", SlotManager::ARCHIVE_SLOT_VIDEO_PROGRESS, SlotManager::ARCHIVE_SLOT_VIDEO_PROGRESS_VERSION,
       [](Runtime& r, MotivatedConfig c) {
         return SlotManager(r, Slot(std::move(c), {SlotPrize("1", 1, 1)})).progressItems;
       }},
  };
}

class LocalArchiveTest : public EconomyFixture {
 protected:
  std::vector<ProgressItem> Stored(const char* listKey) {
    auto parsed = ParseRecord<std::vector<ProgressItem>>(settings().GetString(Dated(listKey)));
    EXPECT_TRUE(parsed.Ok()) << listKey;
    return parsed.Ok() ? *parsed : std::vector<ProgressItem>{};
  }
  // Marks item 2 of the stored list as cooling down since `start`.
  void StartCoolDown(const char* listKey, int64_t start) {
    std::vector<ProgressItem> list = Stored(listKey);
    ASSERT_GT(list.size(), 2u);
    list[2].startTime = start;
    settings().SetString(Dated(listKey), ToJsonText(list));
  }
};

TEST_F(LocalArchiveTest, TheSameVersionKeepsTheStoredListWithItsCoolDowns) {
  for (const VersionedList& kind : VersionedLists()) {
    SCOPED_TRACE(kind.name);
    kind.build(runtime(), Motivation(2, 0, 0, 60, 3, "v1"));
    EXPECT_EQ(settings().GetString(kind.versionKey), "v1");
    StartCoolDown(kind.listKey, 4242);
    const std::vector<ProgressItem> reloaded = kind.build(runtime(), Motivation(2, 0, 0, 60, 3, "v1"));
    ASSERT_EQ(reloaded.size(), 5u);
    EXPECT_EQ(reloaded[2].startTime, 4242);
  }
}

TEST_F(LocalArchiveTest, ANewVersionRebuildsTheDaysList) {
  for (const VersionedList& kind : VersionedLists()) {
    SCOPED_TRACE(kind.name);
    kind.build(runtime(), Motivation(2, 0, 0, 60, 3, "v1"));
    StartCoolDown(kind.listKey, 4242);
    const std::vector<ProgressItem> rebuilt = kind.build(runtime(), Motivation(1, 0, 0, 60, 6, "v2"));
    EXPECT_EQ(rebuilt.size(), 7u) << "built from the new strategy";
    EXPECT_EQ(Stored(kind.listKey)[2].startTime, 0);
    EXPECT_EQ(settings().GetString(kind.versionKey), "v2");
  }
}

TEST_F(LocalArchiveTest, ANewDayStartsANewListAndKeepsThePastDaysKey) {
  for (const VersionedList& kind : VersionedLists()) {
    SCOPED_TRACE(kind.name);
    kind.build(runtime(), Motivation(2, 0, 0, 60, 3, "v1"));
    StartCoolDown(kind.listKey, 4242);
    const std::string yesterday = Dated(kind.listKey);
    app().NextServerDay();
    const std::vector<ProgressItem> today = kind.build(runtime(), Motivation(2, 0, 0, 60, 3, "v1"));
    EXPECT_EQ(today[2].startTime, 0);
    EXPECT_NE(Dated(kind.listKey), yesterday);
    EXPECT_TRUE(settings().HasKey(yesterday));
  }
}

TEST_F(LocalArchiveTest, AnUnreadableStoredListIsBuiltAgain) {
  for (const VersionedList& kind : VersionedLists()) {
    SCOPED_TRACE(kind.name);
    kind.build(runtime(), Motivation(2, 0, 0, 60, 3, "v1"));
    settings().SetString(Dated(kind.listKey), "[{\"index\":");
    EXPECT_EQ(kind.build(runtime(), Motivation(2, 0, 0, 60, 3, "v1")).size(), 5u);
    EXPECT_EQ(Stored(kind.listKey).size(), 5u);
  }
  EXPECT_EQ(t.errors.size(), 3u);
}

TEST_F(LocalArchiveTest, TheTokenListHasNoVersionAndStaysForTheDay) {
  SlotManager(runtime(), Slot(Motivation(2, 0, 0, 0, 3, "v1"), {SlotPrize("1", 1, 1)}, 75, {TokenSpins(2, 36)}));
  EXPECT_EQ(Stored(SlotManager::ARCHIVE_SLOT_PROGRESS).size(), 3u);
  SlotManager changed(runtime(),
                      Slot(Motivation(2, 0, 0, 0, 3, "v2"), {SlotPrize("1", 1, 1)}, 75, {TokenSpins(5, 36)}));
  EXPECT_EQ(changed.propProgressItems.size(), 3u) << "the day keeps its token list";
  app().NextServerDay();
  SlotManager nextDay(runtime(),
                      Slot(Motivation(2, 0, 0, 0, 3, "v2"), {SlotPrize("1", 1, 1)}, 75, {TokenSpins(5, 36)}));
  EXPECT_EQ(nextDay.propProgressItems.size(), 6u);
}

// ---- the server mirror ----

class MirrorTest : public EconomyFixture {
 protected:
  RemoteArchiveManager& mirror() { return runtime().Get<RemoteArchiveManager>(); }
  std::string Archive(const std::string& date, int withdraw, int cash, int slot, int scratch, int box, int wheel) {
    return R"({"version":3,"date":")" + date + R"(","times_withdraw":)" + std::to_string(withdraw) +
           R"(,"times_withdraw_cash":)" + std::to_string(cash) + R"(,"slotArchive":{"name":null,"index":)" +
           std::to_string(slot) + R"(},"scratchArchive":{"name":null,"index":)" + std::to_string(scratch) +
           R"(},"boxArchive":{"name":null,"index":)" + std::to_string(box) +
           R"(},"turntableArchive":{"name":null,"index":)" + std::to_string(wheel) + "}}";
  }
};

TEST_F(MirrorTest, TheLoginArchiveIsTakenResetOrStartedAfresh) {
  const std::string today = app().DateText();
  const std::string yesterday = DateTime::FromSeconds(app().DATA_SECONDS - 86400).ToString();
  struct Row {
    const char* name;
    std::string text;
    std::string expected;
    size_t errors;
  };
  const std::vector<Row> rows = {
      {"empty", "", Archive(today, 0, 0, 0, 0, 0, 0), 0},
      {"today", Archive(today, 2, 1, 3, 4, 5, 6), Archive(today, 2, 1, 3, 4, 5, 6), 0},
      {"another day keeps the withdrawals", Archive(yesterday, 2, 1, 3, 4, 5, 6), Archive(today, 2, 1, 0, 0, 0, 0), 0},
      {"missing records", R"({"version":3,"date":")" + today + R"(","times_withdraw":1})",
       Archive(today, 1, 0, 0, 0, 0, 0), 0},
      {"unreadable", "{\"version\":", Archive(today, 0, 0, 0, 0, 0, 0), 1},
  };
  for (const Row& row : rows) {
    t.errors.clear();
    mirror().remoteArchive.slotArchive.index = 99;
    mirror().SetArchiveStr(row.text);
    EXPECT_EQ(mirror().GetArchiveStr(), row.expected) << row.name;
    EXPECT_EQ(t.errors.size(), row.errors) << row.name;
  }
}

TEST_F(MirrorTest, EveryBalanceChangeCarriesTheArchiveStampedWithTheCurrentDay) {
  mirror().remoteArchive.turntableArchive.index = 7;
  app().NextServerDay();
  runtime().Get<NetworkManager>().FetchAssetsResult(10, "GOLD", "20101", nullptr);
  ASSERT_EQ(http->Requests().size(), 1u);
  const Json body = *ParseJson(Open(http->LastRequest().body));
  EXPECT_EQ(body["extensions"].get<std::string>(), Archive(app().DateText(), 0, 0, 0, 0, 0, 7));
}

TEST_F(MirrorTest, ReturningFromTheBackgroundReadsTheServerClockOnceTheSdkRuns) {
  AppEvents& events = runtime().Get<AppEvents>();
  events.onReturn.Emit();
  EXPECT_TRUE(http->Requests().empty()) << "the SDK has not started";
  EXPECT_TRUE(overlay.empty());

  Kiv::Init(KivConfig{});
  events.onBackground.Emit();
  EXPECT_TRUE(http->Requests().empty()) << "going to the background reads nothing";
  events.onReturn.Emit();
  ASSERT_EQ(http->Requests().size(), 1u);
  EXPECT_NE(http->LastRequest().url.find(server_paths::NOW), std::string::npos);
  EXPECT_EQ(overlay, std::vector<std::string>{"show"});
  ASSERT_TRUE(http->ReplyLast(FakeHttpClient::TransportError()));
  Frames();
  EXPECT_EQ(overlay, (std::vector<std::string>{"show", "hide"})) << "any reply hides the overlay";
}

}  // namespace
}  // namespace glorvin::test
