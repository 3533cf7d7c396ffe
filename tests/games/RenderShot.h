#pragma once
// The pixels an offscreen target drew last, saved as <build>/render/`name` for people to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sdl/OffscreenTarget.h"
#include "render/Image.h"

namespace glorvin::test {

inline Image SaveRendered(OffscreenTarget& target, const std::string& name) {
  auto read = target.ReadPixels();
  EXPECT_TRUE(read) << read.ErrorText();
  const std::filesystem::path dir = std::filesystem::path(GLORVIN_BINARY_DIR) / "render";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(target.SaveScreenshot((dir / name).string()));
  return read ? std::move(*read) : Image();
}

}  // namespace glorvin::test
