#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/CoverageRasterizer.h"

namespace glorvin {
namespace {

struct CoveredRun {
  int x0, x1;
};

// The runs a path's coverage comes in on each row of `box`, and the coverage they carry.
struct Scan {
  std::vector<std::vector<CoveredRun>> runs;
  std::vector<float> cover;
};

Scan ScanOf(const Path& path, const PixelBox& box) {
  Scan scan{std::vector<std::vector<CoveredRun>>(box.H()),
            std::vector<float>(static_cast<size_t>(box.W() * box.H()), 0.f)};
  CoverageRasterizer rasterizer;
  rasterizer.ScanRows(path, box, [&](int y, int x0, int x1, const float* cov) {
    scan.runs[y - box.y0].push_back({x0, x1});
    for (int x = x0; x < x1; ++x) scan.cover[static_cast<size_t>((y - box.y0) * box.W() + x)] = cov[x];
  });
  return scan;
}

// Runs may reach a cell or two past a shape's edge (the cells its edges touch), but what lies
// between shapes, or in a hole, is never handed over.
TEST(CoverageRasterizer, HandsOverTheCoveredRunsOfARowAndSkipsTheGaps) {
  struct Case {
    std::string name;
    Path path;
    int row;
    size_t runs;
    std::vector<int> inside, outside;  // columns in a run / in none
    float rowCoverage;                 // the row's area, where it is exact
  };
  const std::vector<Case> cases = {
      {"rectangle", Path::Rect(4, 2, 10, 6), 5, 1, {4, 13}, {0, 2, 20, 31}, 10},
      {"rectangle on half pixels", Path::Rect(4.5f, 2, 10, 6), 5, 1, {4, 14}, {0, 2, 20, 31}, 10},
      {"ring through its hole", Path::Ring({16, 16}, 12, 6), 16, 2, {4, 10, 22, 27}, {0, 14, 16, 18, 31}, -1},
      {"two shapes apart",
       Path::Rect(2, 0, 4, 32).Append(Path::Rect(20, 0, 4, 32)),
       10,
       2,
       {2, 5, 20, 23},
       {10, 15, 28},
       8},
      {"shape cut by the box", Path::Rect(-10, 0, 20, 32), 3, 1, {0, 9}, {14, 20}, 10},
      {"row below the shape", Path::Rect(4, 2, 10, 6), 20, 0, {}, {4, 10}, 0},
  };
  const PixelBox box{0, 0, 32, 32};
  for (const Case& c : cases) {
    const Scan scan = ScanOf(c.path, box);
    const std::vector<CoveredRun>& runs = scan.runs[c.row];
    EXPECT_EQ(runs.size(), c.runs) << c.name;
    auto inARun = [&](int x) {
      for (const CoveredRun& r : runs) {
        if (x >= r.x0 && x < r.x1) return true;
      }
      return false;
    };
    for (int x : c.inside) EXPECT_TRUE(inARun(x)) << c.name << ": column " << x;
    for (int x : c.outside) EXPECT_FALSE(inARun(x)) << c.name << ": column " << x;
    if (c.rowCoverage >= 0) {
      float sum = 0;
      for (int x = 0; x < box.W(); ++x) sum += scan.cover[static_cast<size_t>(c.row * box.W() + x)];
      EXPECT_NEAR(sum, c.rowCoverage, 1e-4) << c.name;
    }
  }
}

TEST(CoverageRasterizer, AReusedRasterizerStartsAfreshOnTheNextPath) {
  const PixelBox box{3, 2, 61, 40};  // masks are relative to a box that does not start at 0
  const Path rect = Path::Rect(10.5f, 10, 4, 4);
  std::vector<float> fresh;
  CoverageRasterizer().Rasterize(rect, box, fresh);
  CoverageRasterizer reused;
  std::vector<float> before, after;
  reused.Rasterize(Path::Ring({20.3f, 18.6f}, 14, 5).Append(Path::Star({44, 20}, 5, 12, 5, 10)), box, before);
  reused.Rasterize(rect, box, after);
  EXPECT_EQ(after, fresh);
  double area = 0;
  for (float v : after) area += v;
  EXPECT_NEAR(area, 16, 1e-3);
  EXPECT_EQ(after[static_cast<size_t>((12 - box.y0) * box.W() + (10 - box.x0))], 0.5f) << "the half-covered column";
}

}  // namespace
}  // namespace glorvin
