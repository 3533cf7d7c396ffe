#pragma once
// The desktop's toast: a one-line notice near the bottom of the game window, drawn above every
// view for about two seconds, fading in and out; a new toast replaces the one on screen. It never
// takes pointer hits. The nodes live on a persistent root canvas of their own ("Toast") and are
// made on first use.

#include <string>

#include "base/Ref.h"
#include "base/Signal.h"
#include "sdk/ToastPresenter.h"

namespace glorvin {

class Clock;
class Node;
class Runtime;
class Scene;
class Text;

class ToastView final : public ToastPresenter {
 public:
  static constexpr const char* ROOT_NAME = "Toast";
  static constexpr double DURATION = 2.0;  // seconds on screen, fades included
  static constexpr double FADE = 0.2;
  static constexpr int SORTING_ORDER = 32000;
  static constexpr float BOTTOM_OFFSET = 260;  // units above the screen's bottom edge
  static constexpr float MAX_TEXT_WIDTH = 900;
  static constexpr int FONT_SIZE = 40;

  explicit ToastView(Runtime& runtime);
  ~ToastView() override;

  void Show(const std::string& text) override;

  bool Visible() const;
  // The root of the toast's nodes, once one was shown.
  Node* Root() const { return root_.Get(); }

 private:
  Node& Build();
  void Tick();

  Scene& scene_;
  Clock& clock_;
  Ref<Node> root_;
  Ref<Node> panel_;
  Text* text_ = nullptr;
  double shownFor_ = 0;
  Connection frameWork_;
};

}  // namespace glorvin
