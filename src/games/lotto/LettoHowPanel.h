#pragma once
// How to play, shown over the lotto on the first visit only, with one line per prize level.
// "LETTO_SHOW_HOW_TO_PLAY" (1) is stored once it has been shown and while its toggle ("don't
// show again") is on; switching the toggle off deletes it, so the next visit shows it again.
// The back key closes it like its play button.

#include <vector>

#include "base/Signal.h"
#include "scene/Component.h"

namespace glorvin {

class Node;
class PropertyReader;
class Text;
class Toggle;
struct AssetsData;

class LettoHowPanel final : public Component {
 public:
  static constexpr const char* TYPE_NAME = "LettoHowPanel";
  static constexpr const char* SHOW_KEY = "LETTO_SHOW_HOW_TO_PLAY";

  // Set in the template: one text (and one pattern of balls) per prize level, from the rows of
  // the level list (each row's "text" and "pattern").
  std::vector<Text*> texts;
  std::vector<Node*> patterns;
  Toggle* showAgainToggle = nullptr;
  Node* playBtn = nullptr;

  void Show(const std::vector<AssetsData>& levels);
  void Hide();
  bool IsShown() const { return shown_; }

  static void ReadProperties(LettoHowPanel& panel, PropertyReader& reader);

 protected:
  void Start() override;

 private:
  Connection toggled_;
  bool shown_ = false;
};

}  // namespace glorvin
