/*
 * Stores each image as a fixed header followed by its raw pixel bytes. Read hands an image back
 * only when the header, the length and the checksum all agree, and treats any mismatch like a
 * missing file. Write fills a ".new" file beside the target and renames it into place.
 */
#include "art/SpriteDiskCache.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace glorvin {

namespace {

constexpr std::array<char, 8> MAGIC = {'G', 'L', 'S', 'P', 'R', 'T', '0', '1'};

// Saved and loaded as raw memory, so the order and sizes of the fields are the file format: 8 + 8
// + 4 + 4 + 8 = 32 bytes, with no padding between them.
struct Header {
  std::array<char, 8> magic;
  uint64_t key;
  int32_t width;
  int32_t height;
  uint64_t checksum;
};

// Eight bytes at a time: a flipped bit anywhere changes it, and it costs a fraction of the read.
uint64_t Checksum(const std::vector<uint8_t>& bytes) {
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ bytes.size();
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * 0x100000001b3ULL;
    h ^= h >> 29;
  }
  // The tail that fills no whole word: of 20 bytes, 16 go in as two words and 4 singly.
  for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 0x100000001b3ULL;
  return h;
}

}  // namespace

std::string SpriteDiskCache::PathOf(const std::string& name) const {
  std::string file = name;
  // Keeps a name such as "ui/button" from pointing into a subfolder.
  for (char& c : file) {
    if (c == '/' || c == '\\') c = '_';
  }
  return folder_ + "/" + file + ".sprite";
}

std::optional<Image> SpriteDiskCache::Read(const std::string& name, int width, int height) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  // Compared before the image is allocated, so a damaged header cannot decide how much memory is
  // taken.
  if (header.magic != MAGIC || header.key != key_ || header.width != width || header.height != height) {
    return std::nullopt;
  }
  Image image(width, height);
  if (!in.read(reinterpret_cast<char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()))) {
    return std::nullopt;
  }
  // Anything after the pixels is not a file this cache wrote.
  if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
  if (Checksum(image.rgba) != header.checksum) return std::nullopt;
  return image;
}

bool SpriteDiskCache::Write(const std::string& name, const Image& image) const {
  if (image.Released()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::string path = PathOf(name);
  const std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const Header header{MAGIC, key_, image.width, image.height, Checksum(image.rgba)};
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(image.rgba.data()), static_cast<std::streamsize>(image.rgba.size()));
    // Also catches a failed open or write, as the stream stays in its failed state. The block
    // closes the file before the rename, which Windows needs.
    if (!out.flush()) {
      std::filesystem::remove(temp, error);
      return false;
    }
  }
  std::filesystem::rename(temp, path, error);
  return !error;
}

}  // namespace glorvin
