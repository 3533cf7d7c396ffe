// The store across processes and failing disks: a writer killed mid-burst, a file that cannot
// grow, a connection inherited through fork(), files and folders without write permission.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "StoreFixtures.h"
#include "platform/sqlite/SqliteSettings.h"

namespace glorvin {
namespace {

using test::LogCapture;
using test::TempFolder;

struct Ack {
  int32_t round;
  int32_t index;
};

std::string TextFor(int32_t round, int32_t index) {
  return "round " + std::to_string(round) + " · value \"" + std::to_string(index) + "\" ✓";
}
std::string KeyFor(int32_t round, int32_t index) { return "r" + std::to_string(round) + "/" + std::to_string(index); }
int32_t CounterFor(int32_t round, int32_t index) { return round * 1'000'000 + index; }

// Forks a child that runs `body` with the write end of a pipe and leaves with _exit.
struct Child {
  pid_t pid = -1;
  int readFd = -1;
};

Child StartChild(const std::function<void(int writeFd)>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    body(fds[1]);
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return {};
  }
  return {pid, fds[0]};
}

// Reads whole acks from `fd` until `wanted` have come (or, with wanted < 0, until the pipe ends).
void ReadAcks(int fd, std::vector<Ack>& acks, std::string& pending, long wanted) {
  char buffer[4096];
  while (wanted < 0 || static_cast<long>(acks.size()) < wanted) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    pending.append(buffer, static_cast<size_t>(got));
    while (pending.size() >= sizeof(Ack)) {
      Ack ack{};
      std::memcpy(&ack, pending.data(), sizeof ack);
      pending.erase(0, sizeof ack);
      acks.push_back(ack);
    }
  }
}

void SendAck(int fd, Ack ack) {
  // One ack is far below PIPE_BUF, so it arrives whole or not at all.
  if (::write(fd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) ::_exit(4);
}

// The child side of the kill test: its own store, opened after fork, written until it is killed.
[[noreturn]] void WriteUntilKilled(const std::string& path, int ackFd, int32_t round) {
  Log log;
  auto settings = SqliteSettings::Open(path, log);
  if (!settings->Durable()) ::_exit(2);
  for (int32_t i = 0; i < 1'000'000; ++i) {
    const std::string key = KeyFor(round, i);
    if (!settings->SetInt(key, i) || !settings->SetString(key + "/text", TextFor(round, i)) ||
        !settings->SetInt("counter", CounterFor(round, i))) {
      ::_exit(3);
    }
    SendAck(ackFd, {round, i});
  }
  ::_exit(5);
}

TEST(SqliteSettingsCrash, EveryAcknowledgedWriteSurvivesAKilledWriter) {
  TempFolder folder;
  const std::string path = folder.File("settings.db");
  struct Round {
    long acksBeforeKill;
    useconds_t extraDelay;  // moves the kill to other points of a commit
  };
  const Round rounds[] = {{1, 0}, {40, 150}, {300, 77}, {7, 0}, {120, 333}};

  std::vector<Ack> acked;
  for (int32_t round = 0; round < static_cast<int32_t>(std::size(rounds)); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Child child = StartChild([&](int fd) { WriteUntilKilled(path, fd, round); });
    ASSERT_GT(child.pid, 0);
    std::vector<Ack> acks;
    std::string pending;
    ReadAcks(child.readFd, acks, pending, rounds[round].acksBeforeKill);
    if (rounds[round].extraDelay) ::usleep(rounds[round].extraDelay);
    ::kill(child.pid, SIGKILL);
    ReadAcks(child.readFd, acks, pending, -1);
    ::close(child.readFd);
    const test::ChildEnd end = test::WaitChild(child.pid);
    ASSERT_EQ(end.signal, SIGKILL) << "the writer stopped on its own, exit code " << end.exitCode;
    ASSERT_GE(static_cast<long>(acks.size()), rounds[round].acksBeforeKill);
    acked.insert(acked.end(), acks.begin(), acks.end());

    ASSERT_EQ(test::QueryFile(path, "PRAGMA integrity_check"), "ok");
    LogCapture capture;
    auto settings = SqliteSettings::Open(path, capture.log);
    ASSERT_TRUE(settings->Durable());
    EXPECT_TRUE(capture.errors.empty()) << capture.errors.front();
    int lost = 0;
    for (const Ack& ack : acked) {
      const std::string key = KeyFor(ack.round, ack.index);
      if (settings->GetInt(key, -1) != ack.index ||
          settings->GetString(key + "/text") != TextFor(ack.round, ack.index)) {
        ++lost;
      }
    }
    EXPECT_EQ(lost, 0) << "of " << acked.size() << " acknowledged writes";
    // The kill may land after the next commit and before its ack, never later.
    const int32_t last = CounterFor(round, acks.back().index);
    const int32_t counter = settings->GetInt("counter");
    EXPECT_TRUE(counter == last || counter == last + 1) << counter << " after ack " << last;
  }
}

TEST(SqliteSettingsCrash, AFileThatCannotGrowFailsWritesButKeepsTheAcceptedOnes) {
  TempFolder folder;
  const std::string path = folder.File("settings.db");
  const std::string marker = "SECRET-PAYLOAD-";
  auto valueFor = [&](int i) { return marker + std::to_string(i) + std::string(3000, 'v'); };

  const Child child = StartChild([&](int fd) {
    LogCapture capture;
    auto settings = SqliteSettings::Open(path, capture.log);
    ASSERT_TRUE(settings->Durable());
    // Beyond this size every write(2) fails with EFBIG, as on a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256 * 1024, 256 * 1024};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    int failures = 0;
    for (int i = 0; i < 2000 && failures < 3; ++i) {
      const size_t errorsBefore = capture.errors.size();
      if (settings->SetString("big/" + std::to_string(i), valueFor(i))) {
        SendAck(fd, {0, i});
        EXPECT_EQ(capture.errors.size(), errorsBefore);
      } else {
        ++failures;
        ASSERT_EQ(capture.errors.size(), errorsBefore + 1);
        EXPECT_NE(capture.errors.back().find("'big/" + std::to_string(i) + "'"), std::string::npos)
            << capture.errors.back();
      }
    }
    EXPECT_EQ(failures, 3) << "the size limit never took effect";
    EXPECT_FALSE(capture.Mentions(marker)) << "a value reached the log";
    EXPECT_EQ(settings->GetString("big/0"), valueFor(0));
  });
  ASSERT_GT(child.pid, 0);
  std::vector<Ack> acks;
  std::string pending;
  ReadAcks(child.readFd, acks, pending, -1);
  ::close(child.readFd);
  const test::ChildEnd end = test::WaitChild(child.pid);
  ASSERT_TRUE(end.exited) << "child ended by signal " << end.signal;
  ASSERT_EQ(end.exitCode, 0) << "the child's checks failed (see its output above)";
  ASSERT_FALSE(acks.empty());

  EXPECT_EQ(test::QueryFile(path, "PRAGMA integrity_check"), "ok");
  LogCapture capture;
  auto settings = SqliteSettings::Open(path, capture.log);
  EXPECT_TRUE(capture.errors.empty());
  for (const Ack& ack : acks) {
    EXPECT_EQ(settings->GetString("big/" + std::to_string(ack.index)), valueFor(ack.index)) << ack.index;
  }
}

TEST(SqliteSettingsFork, AForkedChildCannotUseOrCloseTheParentsConnection) {
  TempFolder folder;
  const std::string path = folder.File("settings.db");
  LogCapture capture;
  auto settings = SqliteSettings::Open(path, capture.log);
  ASSERT_TRUE(settings->SetInt("before", 1));

  test::RunInChild([&] {
    EXPECT_FALSE(settings->SetInt("from-child", 2));
    EXPECT_FALSE(settings->HasKey("before"));
    EXPECT_EQ(settings->GetInt("before", -1), -1);
    EXPECT_FALSE(capture.errors.empty());
    settings.reset();
  });

  // The parent's connection is untouched by whatever the child did with its copy.
  EXPECT_TRUE(settings->SetInt("after", 3));
  EXPECT_EQ(settings->GetInt("before"), 1);
  settings.reset();
  EXPECT_EQ(test::QueryFile(path, "PRAGMA integrity_check"), "ok");
  settings = SqliteSettings::Open(path, capture.log);
  EXPECT_EQ(settings->GetInt("after"), 3);
  EXPECT_FALSE(settings->HasKey("from-child"));
  EXPECT_TRUE(capture.errors.empty());
}

struct Lockdown {
  const char* name;
  bool folderReadOnly;
  bool fileReadOnly;
};

void PrintTo(const Lockdown& lockdown, std::ostream* out) { *out << lockdown.name; }

class ReadOnlyStoreTest : public ::testing::TestWithParam<Lockdown> {};

TEST_P(ReadOnlyStoreTest, StartsFromTheStoredValuesAndKeepsWritesForTheRunOnly) {
  TempFolder folder;
  const std::string path = folder.File("settings.db");
  const std::string secret = "tok-8f1e2d-SECRET";
  {
    LogCapture capture;
    auto settings = SqliteSettings::Open(path, capture.log);
    ASSERT_TRUE(settings->SetString("token", "old-value"));
    ASSERT_TRUE(settings->SetInt("volume", 5));
    ASSERT_TRUE(settings->SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
  }
  const std::string before = test::ReadBytes(path);

  test::RunInChild([&] {
    ASSERT_TRUE(test::BecomeUnprivileged(folder.Path()));
    if (GetParam().fileReadOnly) {
      ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    }
    if (GetParam().folderReadOnly) {
      ASSERT_EQ(::chmod(folder.Path().c_str(), 0500), 0);
    }
    LogCapture capture;
    auto settings = SqliteSettings::Open(path, capture.log);
    EXPECT_FALSE(settings->Durable());
    EXPECT_EQ(capture.errors.size(), 1u);
    EXPECT_EQ(settings->GetString("token"), "old-value");
    EXPECT_EQ(settings->GetInt("volume"), 5);
    EXPECT_TRUE(std::isnan(settings->GetFloat("nan", 1.0f)));

    EXPECT_FALSE(settings->SetString("token", secret));
    EXPECT_FALSE(settings->SetInt("volume", 9));
    EXPECT_EQ(settings->GetString("token"), secret);
    EXPECT_EQ(settings->GetInt("volume"), 9);
    EXPECT_EQ(capture.errors.size(), 1u) << "reported once, at open";
    EXPECT_FALSE(capture.Mentions(secret)) << "a value reached the log";
  });
  EXPECT_EQ(test::ReadBytes(path), before);
  // SQLite may leave an empty WAL and its index beside a read-only file; nothing else appears.
  for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
    const std::string name = item.path().filename().string();
    EXPECT_TRUE(name == "settings.db" || name == "settings.db-shm" || name == "settings.db-wal") << name;
    if (name == "settings.db-wal") {
      EXPECT_EQ(std::filesystem::file_size(item.path()), 0u);
    }
  }
}

const Lockdown LOCKDOWNS[] = {
    {"ReadOnlyFile", false, true},
    {"ReadOnlyFolder", true, false},
    {"ReadOnlyFileAndFolder", true, true},
};

INSTANTIATE_TEST_SUITE_P(Lockdowns, ReadOnlyStoreTest, ::testing::ValuesIn(LOCKDOWNS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glorvin
