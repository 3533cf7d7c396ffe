/*
 * Checks where the per-user data and config folders are placed and how a folder is created. The
 * placement tests set HOME and the XDG variables through ScopedEnv, which puts the old values back
 * when its scope ends, so one case can't colour the next. The creation tests work on real folders
 * below a TempFolder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/posix/UserFolders.h"
#include "platform/sqlite/StoreFixtures.h"

namespace glorvin {
namespace {

// Sets (or, with nullopt, unsets) environment variables for one scope and puts them back after.
class ScopedEnv {
 public:
  void Set(const char* name, std::optional<std::string> value) {
    if (const char* old = std::getenv(name)) {
      saved_.push_back({name, std::string(old)});
    } else {
      saved_.push_back({name, std::nullopt});
    }
    Apply(name, value);
  }
  ~ScopedEnv() {
    // Undone last to first: if a name was set twice, its first entry holds the value from before
    // the scope and must be the one applied last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
  }

 private:
  static void Apply(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Only the pointer to the name is kept, so it must stay valid until the destructor runs, as
  // string literals do.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct FolderCase {
  const char* name;
  std::optional<std::string> xdgData;
  std::optional<std::string> xdgConfig;
  std::string expectData;
  std::string expectConfig;
};

TEST(UserFolders, FollowXdgVariablesElseHome) {
  const FolderCase cases[] = {
      {"both set", "/x/data", "/x/config", "/x/data/glorvin", "/x/config/glorvin"},
      {"trailing slashes", "/x/data/", "/x/config//", "/x/data/glorvin", "/x/config/glorvin"},
      {"unset", std::nullopt, std::nullopt, "/home/pat/.local/share/glorvin", "/home/pat/.config/glorvin"},
      {"empty", "", "", "/home/pat/.local/share/glorvin", "/home/pat/.config/glorvin"},
      {"relative, so ignored", "rel/data", "./config", "/home/pat/.local/share/glorvin", "/home/pat/.config/glorvin"},
      {"only data set", "/d", std::nullopt, "/d/glorvin", "/home/pat/.config/glorvin"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv env;
    env.Set("HOME", "/home/pat");
    env.Set("XDG_DATA_HOME", c.xdgData);
    env.Set("XDG_CONFIG_HOME", c.xdgConfig);
    EXPECT_EQ(DataFolder(), c.expectData);
    EXPECT_EQ(ConfigFolder(), c.expectConfig);
  }
}

TEST(UserFolders, WithoutHomeUseTheAccountsFolder) {
  ScopedEnv env;
  // The account's folder differs by machine, so only the leading slash and the fixed ending are
  // checked.
  env.Set("HOME", std::nullopt);
  env.Set("XDG_DATA_HOME", std::nullopt);
  const std::string data = DataFolder();
  EXPECT_EQ(data.front(), '/') << data;
  EXPECT_TRUE(data.ends_with("/.local/share/glorvin")) << data;
}

// Gives the permission bits without the file type, or 0 when stat fails, so a missing folder never
// passes for 0700.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

TEST(UserFolders, EnsureFolderCreatesPrivateFoldersAndKeepsExistingOnes) {
  test::TempFolder temp;
  ASSERT_EQ(::chmod(temp.Path().c_str(), 0755), 0);
  // With no umask, only the mode asked for shows.
  const mode_t oldMask = ::umask(0);
  const std::string deep = temp.File("a/b/c");
  // The result is held until the umask is back, since a failed ASSERT leaves the test at once.
  const Result<void> made = EnsureFolder(deep + "/");
  ::umask(oldMask);
  ASSERT_TRUE(made) << made.ErrorText();
  for (const std::string& created : {temp.File("a"), temp.File("a/b"), deep}) {
    EXPECT_EQ(ModeOf(created), 0700u) << created;
  }
  EXPECT_EQ(ModeOf(temp.Path()), 0755u) << "an existing folder keeps its mode";
  EXPECT_TRUE(EnsureFolder(deep));
}

TEST(UserFolders, EnsureFolderFailsWhereNoFolderCanBe) {
  test::TempFolder temp;
  test::WriteBytes(temp.File("file"), "x");
  // No path, a path taken by a regular file, and a path that runs through one.
  for (const std::string& path : {std::string(), temp.File("file"), temp.File("file/sub")}) {
    SCOPED_TRACE(path);
    const Result<void> made = EnsureFolder(path);
    ASSERT_FALSE(made);
    EXPECT_FALSE(made.ErrorText().empty());
  }
}

}  // namespace
}  // namespace glorvin
