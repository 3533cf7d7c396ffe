#pragma once
// The desktop window: resizable (540 x 960 unless told), drawn by SDL's software renderer (the
// same pixels as the offscreen target) with the screen letterboxed in it. Its event pump runs
// first in FrameStage::PlatformEvents and turns SDL events into the game's: mouse and touch into
// pointers, Escape and Android back into the back key, text input for a focused input field; focus
// lost or minimised into AppEvents::onBackground and back into onReturn; closing into onQuit and
// a quit request to the runtime. It draws in FrameStage::Render, presenting only frames that drew,
// and of a frame that redrew a few rects only those rects.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "base/Signal.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"

namespace glorvin {

struct AppEvents;
class InputQueue;
class Runtime;
class Screen;

class SdlWindow {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    std::string title = "Glorvin";
  };

  // The pointer id of the mouse; fingers get ids of their own.
  static constexpr int MOUSE_POINTER = -1;

  SdlWindow(Runtime& runtime, const Options& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Ok() const { return sdl_ != nullptr; }
  const std::string& ErrorText() const { return error_; }
  SDL_Window* Handle() const { return window_.get(); }
  SdlRenderer& Renderer() { return *sdl_; }

  // Reads the pending SDL events (the input queue's poller calls it).
  void Pump();
  // Draws and presents when anything changed (what the Render stage runs).
  bool Render();
  void HandleEvent(const SDL_Event& event);
  bool InBackground() const { return background_; }
  Result<void> SaveScreenshot(const std::string& pngPath) { return sdl_->SaveScreenshot(pngPath); }

 private:
  void Resized();
  void GoBackground();
  void Return();

  Runtime& runtime_;
  Screen& screen_;
  InputQueue& input_;
  AppEvents& app_;
  bool videoInit_ = false;
  SdlOwned<SDL_Window> window_;
  SdlOwned<SDL_Renderer> renderer_;
  std::unique_ptr<SdlRenderer> sdl_;
  std::vector<SDL_Rect> presented_;
  std::string error_;
  bool background_ = false;
  bool minimized_ = false;
  bool textInput_ = false;
  bool quitSent_ = false;
  Connection poller_;
  Connection stage_;
};

}  // namespace glorvin
