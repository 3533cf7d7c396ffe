#pragma once
// Exact area coverage of device-space paths, the painter's anti-aliasing: every pixel gets the
// share of its area the shape covers (non-zero winding, capped at 1), with no supersampling.
//
// Each edge adds its signed coverage to the cells it crosses in a row, and a running sum along
// the row then gives the winding-weighted coverage of each pixel. Between the cells the edges
// touch the coverage stays what it was, so those runs are filled rather than summed, and runs
// where it is zero (inside a ring, left and right of a shape) are skipped.

#include <utility>
#include <vector>

#include "art/Path.h"
#include "art/PixelBox.h"

namespace glorvin {

class CoverageRasterizer {
 public:
  // Coverage (0..1) of `device` over `box`, handed over one covered run at a time:
  // onRow(y, x0, x1, coverage), the coverage being valid for box columns x0 .. x1 - 1 (the rest
  // of the row is uncovered).
  template <class OnRow>
  void ScanRows(const Path& device, const PixelBox& box, OnRow&& onRow) {
    Start(device, box);
    while (NextRow()) {
      for (const auto& [x0, x1] : runs_) onRow(rowY_, x0, x1, cover_.data());
    }
  }
  // The same into `mask` (box-sized, row-major).
  void Rasterize(const Path& device, const PixelBox& box, std::vector<float>& mask);

 private:
  // One edge of a device-space path, relative to the box being rasterised, top to bottom.
  struct Edge {
    float x0, y0, x1, y1, dxdy, dir;
  };

  void Start(const Path& device, const PixelBox& box);
  // Moves on to the next row with covered runs (runs_, cover_, rowY_); false past the last.
  bool NextRow();

  PixelBox box_;
  int y_ = 0;
  size_t next_ = 0;
  int rowY_ = 0;
  std::vector<Edge> edges_;
  std::vector<const Edge*> active_;
  std::vector<std::pair<int, int>> touched_;
  std::vector<std::pair<int, int>> runs_;
  std::vector<float> row_;
  std::vector<float> cover_;
};

}  // namespace glorvin
