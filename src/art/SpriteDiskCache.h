#pragma once
// Painted sprites kept on disk between runs, one file each, so that a picture the first frame
// needs is read (about a millisecond for a screen-sized one) rather than painted again (tens of
// milliseconds). A file holds the key it was painted under (the recipes' fingerprint and what the
// owner adds, such as the build of the painter), the size and a checksum of the pixels; a file
// whose key, size or checksum does not match, or that is short, is never used: the sprite is
// painted and the file written afresh.

#include <cstdint>
#include <optional>
#include <string>

#include "render/Image.h"

namespace glorvin {

class SpriteDiskCache {
 public:
  SpriteDiskCache(std::string folder, uint64_t key) : folder_(std::move(folder)), key_(key) {}

  // The pixels kept for `name` when they were painted under this key at this size.
  std::optional<Image> Read(const std::string& name, int width, int height) const;
  // Replaces the file of `name` (written aside and renamed, so a reader never sees half of it);
  // false when it could not be written.
  bool Write(const std::string& name, const Image& image) const;

  std::string PathOf(const std::string& name) const;

 private:
  std::string folder_;
  uint64_t key_;
};

}  // namespace glorvin
