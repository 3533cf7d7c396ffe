#pragma once
// An archive source that gives the channels a text of the test's.

#include <string>
#include <utility>

#include "net/ArchiveSource.h"

namespace glorvin::test {

class FixedArchive final : public ArchiveSource {
 public:
  explicit FixedArchive(std::string text) : text_(std::move(text)) {}
  std::string ArchiveText() override { return text_; }

 private:
  std::string text_;
};

}  // namespace glorvin::test
