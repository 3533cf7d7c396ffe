// Whether the desktop has a program to hand links to: an executable file of that name in one of
// the PATH's folders, wherever it stands in the list.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/SdlHost.h"

namespace glorvin::test {
namespace {

namespace fs = std::filesystem;

TEST(SdlHost, AProgramIsOnThePathOnlyAsAnExecutableFileOfAFolderListed) {
  const fs::path root = fs::path(GLORVIN_BINARY_DIR) / "sdl-host-path";
  fs::remove_all(root);
  for (const char* folder : {"bin", "plain", "empty"}) fs::create_directories(root / folder);
  std::ofstream(root / "bin" / "xdg-open") << "#!/bin/sh\n";
  ::chmod((root / "bin" / "xdg-open").c_str(), 0755);
  std::ofstream(root / "plain" / "xdg-open") << "not a program\n";
  ::chmod((root / "plain" / "xdg-open").c_str(), 0644);
  const std::string bin = (root / "bin").string(), plain = (root / "plain").string(), empty = (root / "empty").string();
  struct Case {
    std::string path;
    bool found;
  } cases[] = {
      {bin, true},
      {empty + ":" + bin, true},
      {bin + ":" + empty, true},
      {"::" + bin + ":", true},
      {plain, false},  // there, but not executable
      {empty, false},
      {"", false},
      {":", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(SdlHost::OnPath("xdg-open", c.path), c.found);
  }
}

}  // namespace
}  // namespace glorvin::test
