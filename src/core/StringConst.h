#pragma once
// Texts shown to the player, exactly as written.

namespace glorvin {

struct StringConst {
  static constexpr const char* NETWORK_ERROR = "Network error!Please try again!";
  static constexpr const char* LETTO_DRAWING = "The lottery is drawing, please try again later.";
};

}  // namespace glorvin
