#pragma once
// Every character one em wide and lines 1.2 em apart: layouts a test can work out by hand.

#include <string_view>

#include "render/FontMetrics.h"

namespace glorvin::test {

class FixedFontMetrics final : public FontMetrics {
 public:
  float TextWidth(std::string_view text, float pixelSize, bool) override {
    int chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    return chars * pixelSize;
  }
  float LineHeight(float pixelSize, bool) override { return pixelSize * 1.2f; }
};

}  // namespace glorvin::test
