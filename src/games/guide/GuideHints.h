#pragma once
// Puts the guide hints on the main screen once it is entered: the overlay "UIViews/GuideHints"
// (Guid1, Guid2, Guid3 in a drawing layer of their own, above the game views) under the main
// screen, and each hint as a step of the guide manager, done already when its flag is stored.
// When each shows:
//   Guid1  when the new-user guide closes: the scratch game's card is the next thing to play;
//   Guid2  when cash first lands in the counter (ADD_MONEY) outside the guide;
//   Guid3  when the token count first changes (SLOT_NUM_CHANGE) to a number above 0.

#include <string>

namespace glorvin {

class Runtime;

class GuideHints {
 public:
  static constexpr const char* TEMPLATE = "UIViews/GuideHints";
  static constexpr const char* NAME = "GuideHints";

  // Nothing without a main screen, or when the hints are there already.
  static void Place(Runtime& runtime);
};

}  // namespace glorvin
