#pragma once
// The sprites the game the main screen opens first shows at once (its template's art and that of
// its first cards), for the start-up screen to paint ahead. That game installs it.

#include <string>
#include <vector>

namespace glorvin {

class FirstGameArt {
 public:
  virtual ~FirstGameArt() = default;
  virtual std::vector<std::string> Sprites() = 0;
};

}  // namespace glorvin
