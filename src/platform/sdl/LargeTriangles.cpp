#include "platform/sdl/LargeTriangles.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glorvin {

namespace {

// The blitter's destination points carry one fraction bit, so its area is 8 times the area in
// pixels; the product with a texel coordinate must stay below 2^31. Half of that leaves room for
// the rounding of the corners.
constexpr double PRODUCT_LIMIT = 1073741824.0;  // 2^30
constexpr int MAX_DEPTH = 8;

double Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const double cross =
      (static_cast<double>(b.position.x) - a.position.x) * (static_cast<double>(c.position.y) - a.position.y) -
      (static_cast<double>(b.position.y) - a.position.y) * (static_cast<double>(c.position.x) - a.position.x);
  return std::abs(cross) / 2;
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  SDL_Vertex m;
  m.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
  m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2};
  m.color = a.color;  // one colour per command
  return m;
}

void Cut(std::vector<SDL_Vertex>& vertices, int a, int b, int c, int depth, std::vector<int>& out) {
  if (depth == 0) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  // Copies: push_back may move the vertices.
  const SDL_Vertex va = vertices[a], vb = vertices[b], vc = vertices[c];
  const int ab = static_cast<int>(vertices.size());
  vertices.push_back(Midpoint(va, vb));
  const int bc = ab + 1;
  vertices.push_back(Midpoint(vb, vc));
  const int ca = ab + 2;
  vertices.push_back(Midpoint(vc, va));
  Cut(vertices, a, ab, ca, depth - 1, out);
  Cut(vertices, ab, b, bc, depth - 1, out);
  Cut(vertices, ca, bc, c, depth - 1, out);
  Cut(vertices, ab, bc, ca, depth - 1, out);
}

// Half of an upright quad whose texture runs along the axes: SDL draws such pairs as a scaled
// copy, not with the triangle blitter, so they are left whole (and fast).
bool Upright(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  bool horizontal = false, vertical = false;
  for (auto [p, q] : {std::pair{&a, &b}, std::pair{&b, &c}, std::pair{&c, &a}}) {
    if (p->position.y == q->position.y && p->tex_coord.y == q->tex_coord.y) horizontal = true;
    if (p->position.x == q->position.x && p->tex_coord.x == q->tex_coord.x) vertical = true;
  }
  return horizontal && vertical;
}

int DepthOf(const std::vector<SDL_Vertex>& vertices, const int* t, int maxTexel) {
  const SDL_Vertex &a = vertices[t[0]], &b = vertices[t[1]], &c = vertices[t[2]];
  if (Upright(a, b, c)) return 0;
  return SplitDepth(Area(a, b, c), maxTexel);
}

}  // namespace

int SplitDepth(double areaPixels, int maxTexel) {
  double product = 8.0 * areaPixels * std::max(maxTexel, 1);
  int depth = 0;
  while (product >= PRODUCT_LIMIT && depth < MAX_DEPTH) {
    product /= 4;
    ++depth;
  }
  return depth;
}

bool NeedsSplit(const std::vector<SDL_Vertex>& vertices, const int* indices, int indexCount, int textureWidth,
                int textureHeight) {
  const int maxTexel = std::max(textureWidth, textureHeight);
  for (int i = 0; i + 2 < indexCount; i += 3) {
    if (DepthOf(vertices, indices + i, maxTexel) > 0) return true;
  }
  return false;
}

void SplitLargeTriangles(std::vector<SDL_Vertex>& vertices, const int* indices, int indexCount, int textureWidth,
                         int textureHeight, std::vector<int>& out) {
  const int maxTexel = std::max(textureWidth, textureHeight);
  out.clear();
  for (int i = 0; i + 2 < indexCount; i += 3) {
    Cut(vertices, indices[i], indices[i + 1], indices[i + 2], DepthOf(vertices, indices + i, maxTexel), out);
  }
}

}  // namespace glorvin
