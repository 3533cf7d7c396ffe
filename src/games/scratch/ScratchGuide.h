#pragma once
// What the scratch surface asks of the new-user guide, which plays its demonstration card on a
// scratch surface. The guide installs it; without it no guide is running. Only the guide's own
// card is the guide's: any other surface scratched while the guide runs stays with its game.

namespace glorvin {

class Scratchers;

class ScratchGuide {
 public:
  virtual ~ScratchGuide() = default;
  virtual bool Running() const = 0;
  // `surface` is the guide's demonstration card.
  virtual bool Owns(const Scratchers& surface) const = 0;
  // The pointing hand over the demonstration card.
  virtual void HideHand() = 0;
  // The guide's own reward request, instead of the scratch game's.
  virtual void FetchReward() = 0;
};

}  // namespace glorvin
