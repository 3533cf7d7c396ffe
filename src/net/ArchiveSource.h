#pragma once
// The progress archive text every balance change carries to the account server. The economy
// installs it; without it the text is empty.

#include <string>

namespace glorvin {

class ArchiveSource {
 public:
  virtual ~ArchiveSource() = default;
  virtual std::string ArchiveText() = 0;
};

}  // namespace glorvin
