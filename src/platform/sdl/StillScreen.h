#pragma once
// The pixels of a still screen under a full-screen translucent view: everything drawn up to and
// including the view's background fill, kept as the target held them. While those commands stay
// the same, a frame copies the pixels back instead of drawing them again, so what moves above the
// view costs its own drawing only. They are the very pixels the commands drew, so a frame drawn
// from them is the frame drawn command by command.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/RenderList.h"

namespace glorvin {

class StillScreen {
 public:
  bool Held() const { return !pixels_.empty(); }
  // The list they were drawn from (its commands up to Last()).
  const RenderList& List() const { return list_; }
  size_t Last() const { return last_; }
  const SDL_Rect& Area() const { return area_; }
  size_t Bytes() const { return pixels_.size() * sizeof(uint32_t); }

  // Keeps `area` of the surface as drawn by the commands of `list` up to `last`.
  void Capture(const SDL_Surface* surface, const RenderList& list, size_t last, const SDL_Rect& area);
  // Puts the kept pixels back where they meet `within`.
  void Restore(SDL_Surface* surface, const SDL_Rect& within) const;
  void Release();

 private:
  RenderList list_;
  size_t last_ = 0;
  SDL_Rect area_{};
  std::vector<uint32_t> pixels_;
};

}  // namespace glorvin
