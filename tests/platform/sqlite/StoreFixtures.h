#pragma once
// Helpers of the settings-store tests: a temp folder, a log that keeps its lines, a raw look at
// the database file, and a forked child to run a piece of a test in.

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/Log.h"

namespace glorvin::test {

class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/glorvin-store-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    if (path_.empty()) return;
    // Tests take write permission away; give it back so the folder can go.
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ec);
    }
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct LogCapture {
  LogCapture() {
    log.SetEchoErrors(false);
    connection = log.onMessage.Connect([this](LogLevel level, const std::string& text) {
      (level == LogLevel::Error ? errors : debugLines).push_back(text);
    });
  }
  bool Mentions(const std::string& text) const {
    for (const auto* lines : {&errors, &debugLines}) {
      for (const auto& line : *lines) {
        if (line.find(text) != std::string::npos) return true;
      }
    }
    return false;
  }

  Log log;
  std::vector<std::string> errors;
  std::vector<std::string> debugLines;
  Connection connection;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The first column of the first row of `sql`, through a connection of its own ("" on failure).
// Only for files no store has open; a killed writer's WAL is recovered as any opener would.
inline std::string QueryFile(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      result = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

struct ChildEnd {
  bool exited = false;
  int exitCode = -1;
  int signal = 0;
};

inline ChildEnd WaitChild(pid_t pid) {
  int status = 0;
  ChildEnd end;
  if (::waitpid(pid, &status, 0) != pid) return end;
  if (WIFEXITED(status)) {
    end.exited = true;
    end.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    end.signal = WTERMSIG(status);
  }
  return end;
}

// Runs `body` in a forked child, whose gtest failures print there and fail the test here. The child
// leaves with _exit, so nothing of the parent (atexit work, leak checks) runs twice.
inline void RunInChild(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  const ChildEnd end = WaitChild(pid);
  EXPECT_TRUE(end.exited) << "child ended by signal " << end.signal;
  EXPECT_EQ(end.exitCode, 0) << "the child's checks failed (see its output above)";
}

// For a child running as root: hands `folder` to an unprivileged account and becomes it, so file
// permissions hold. Returns false when that is not possible.
inline bool BecomeUnprivileged(const std::string& folder) {
  if (::geteuid() != 0) return true;
  constexpr uid_t NOBODY = 65534;
  std::error_code ec;
  if (::chown(folder.c_str(), NOBODY, NOBODY) != 0) return false;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (::lchown(it->path().c_str(), NOBODY, NOBODY) != 0) return false;
  }
  return ::setgroups(0, nullptr) == 0 && ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0;
}

}  // namespace glorvin::test
