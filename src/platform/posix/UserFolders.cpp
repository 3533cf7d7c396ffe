#include "platform/posix/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace glorvin {
namespace {

constexpr const char* APP_FOLDER = "glorvin";

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  // No usable $HOME (a service, a stripped environment): the account's own entry.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return ".";
}

std::string BaseFolder(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  return HomeFolder() + "/" + underHome;
}

std::string Join(std::string base, const char* name) {
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base != "/") base += '/';
  return base + name;
}

}  // namespace

std::string DataFolder() { return Join(BaseFolder("XDG_DATA_HOME", ".local/share"), APP_FOLDER); }

std::string ConfigFolder() { return Join(BaseFolder("XDG_CONFIG_HOME", ".config"), APP_FOLDER); }

Result<void> EnsureFolder(const std::string& path) {
  if (path.empty()) return MakeError("no folder given");
  // Each prefix ending before a '/', then the whole path.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string part = path.substr(0, end);
    if (!part.empty() && part.back() != '/') {
      if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
        return MakeError("cannot create folder " + part + ": " + std::strerror(errno));
      }
    }
    if (end == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return MakeError("cannot reach folder " + path + ": " + std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) return MakeError(path + " is not a folder");
  return {};
}

}  // namespace glorvin
