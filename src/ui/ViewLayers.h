#pragma once
// The drawing layers the screens share. The root canvas's own layer (0) holds the main screen,
// the game views and the views opened over them, in the order they opened; the layers here draw
// above it, lowest first. The reward view (WinView), the update prompt and the toasts keep orders
// of their own above DIALOG.

namespace glorvin {

struct ViewLayers {
  // The main screen's top bar once the wheel has raised it (while the wheel is open) and left it.
  static constexpr int TOP_BAR = 1;
  static constexpr int TOP_BAR_RAISED = 5;
  // The treasure-box button, over whatever game is open.
  static constexpr int TREASURE_BOX = 6;
  // Pop-ups that cover the screen: the box's, the exit confirmation, the account alert, the
  // rating guide.
  static constexpr int DIALOG = 10;
  // The busy overlay, over the reward view it may follow.
  static constexpr int BUSY = 25;
};

}  // namespace glorvin
