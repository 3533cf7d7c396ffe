/*
 * Turns a text and a rect into placed lines, each a byte range into the caller's text. Compute
 * settles the font size first, by binary search when best fit is on, laying the whole text out at
 * each size it tries. LayOut measures through the font, and BreakLines fills each line greedily up
 * to the last break point that fits, cutting between characters when a single word is too wide.
 * Truncation and alignment come last, because both depend on the final line height and line count.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace glorvin {

namespace {

// Judged by the lead byte alone, with no validation, so callers bound the result by what is left
// of the text.
size_t CodepointLength(uint8_t lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// E4 B8 AD gives 0x4, then 0x138, then 0x4E2D. A sequence cut short by the end of the text gives
// its lead byte, which is too low to count as a break-anywhere character.
uint32_t DecodeAt(std::string_view s, size_t i) {
  const auto b0 = static_cast<uint8_t>(s[i]);
  const size_t n = CodepointLength(b0);
  if (n == 1 || i + n > s.size()) return b0;
  uint32_t cp = b0 & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
  return cp;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(uint32_t cp) { return cp >= 0x2E80 && !(cp >= 0xFF61 && cp <= 0xFFDC); }

struct Measure {
  FontMetrics& metrics;
  float pixelSize;
  float pixelScale;
  bool bold;
  float operator()(std::string_view s) const {
    // Measured at the size the glyphs are rasterised at, then divided back into the node's units.
    // LayOut makes sure pixelScale is positive.
    return s.empty() ? 0 : metrics.TextWidth(s, pixelSize, bold) / pixelScale;
  }
};

size_t TrimEnd(std::string_view text, size_t start, size_t end) {
  while (end > start && IsSpace(text[end - 1])) --end;
  return end;
}

// Places where a paragraph [start, end) may break: the offsets where a new line may begin.
void BreakPoints(std::string_view text, size_t start, size_t end, std::vector<size_t>& out) {
  // For "ab cd" the result is 3 and 5: the start of the second word, and the end.
  out.clear();
  bool prevSpace = false;
  bool prevAnywhere = false;
  for (size_t i = start; i < end;) {
    const size_t n = std::min(CodepointLength(static_cast<uint8_t>(text[i])), end - i);
    const bool space = IsSpace(text[i]);
    const bool anywhere = BreaksAnywhere(DecodeAt(text, i));
    // No line may begin with a space, so a run of spaces stays with the text before it, where
    // TrimEnd takes it off.
    if (i > start && !space && (prevSpace || anywhere || prevAnywhere)) out.push_back(i);
    prevSpace = space;
    prevAnywhere = anywhere;
    i += n;
  }
  out.push_back(end);
}

// The longest prefix of [start, end) (at least one character) that fits in maxWidth.
size_t FitCharacters(std::string_view text, size_t start, size_t end, float maxWidth, const Measure& measure) {
  // The first character is taken without measuring, so BreakLines moves forward even when nothing
  // fits.
  size_t best = start + std::min(CodepointLength(static_cast<uint8_t>(text[start])), end - start);
  for (size_t i = best; i < end;) {
    const size_t next = i + std::min(CodepointLength(static_cast<uint8_t>(text[i])), end - i);
    if (measure(text.substr(start, next - start)) > maxWidth) break;
    best = next;
    i = next;
  }
  return best;
}

void AddLine(std::string_view text, size_t start, size_t end, const Measure& measure, std::vector<TextLine>& lines) {
  // Trimming before measuring keeps trailing spaces from shifting centred or right-aligned lines.
  end = TrimEnd(text, start, end);
  TextLine line;
  line.start = static_cast<uint32_t>(start);
  line.length = static_cast<uint32_t>(end - start);
  line.width = measure(text.substr(start, end - start));
  lines.push_back(line);
}

void BreakLines(std::string_view text, bool wrap, float maxWidth, const Measure& measure,
                std::vector<TextLine>& lines) {
  lines.clear();
  std::vector<size_t> breaks;
  size_t paragraph = 0;
  while (true) {
    // An empty text still gives one empty line, and "a\n" gives two, the second empty.
    size_t stop = text.find('\n', paragraph);
    const bool last = stop == std::string_view::npos;
    if (last) stop = text.size();
    size_t end = stop;
    if (end > paragraph && text[end - 1] == '\r') --end;

    if (!wrap || end == paragraph) {
      AddLine(text, paragraph, end, measure, lines);
    } else {
      // With glyphs and spaces one unit wide and maxWidth 5, "aa bb cc" has breaks 3, 6 and 8. Up
      // to 6 the trimmed width is 5 and fits, up to 8 it is 8 and does not, so the lines are "aa
      // bb" and "cc".
      BreakPoints(text, paragraph, end, breaks);
      size_t lineStart = paragraph;
      size_t fitted = lineStart;  // the furthest break point that still fits
      size_t b = 0;
      while (lineStart < end) {
        const size_t candidate = breaks[b];
        const bool fits = measure(text.substr(lineStart, TrimEnd(text, lineStart, candidate) - lineStart)) <= maxWidth;
        if (fits) {
          fitted = candidate;
          if (candidate == end) {
            AddLine(text, lineStart, end, measure, lines);
            break;
          }
          ++b;
          continue;
        }
        if (fitted > lineStart) {
          AddLine(text, lineStart, fitted, measure, lines);
          // b stays on the candidate that did not fit, so it is tried again from the new line
          // start.
          lineStart = fitted;
        } else {
          // One word wider than the line: cut it between characters.
          const size_t cut = FitCharacters(text, lineStart, TrimEnd(text, lineStart, candidate), maxWidth, measure);
          AddLine(text, lineStart, cut, measure, lines);
          lineStart = cut;
        }
        while (lineStart < end && IsSpace(text[lineStart])) ++lineStart;
        // Nothing is known to fit on the new line yet; a stale value here would be taken for a
        // usable break.
        fitted = lineStart;
        while (b < breaks.size() && breaks[b] <= lineStart && breaks[b] != end) ++b;
        if (lineStart >= end) break;
      }
    }
    if (last) break;
    paragraph = stop + 1;
  }
}

struct Attempt {
  std::vector<TextLine> lines;
  float lineHeight = 0;
  float width = 0;
};

Attempt LayOut(std::string_view text, const TextLayoutParams& p, int size, FontMetrics& metrics) {
  const float scale = p.pixelScale > 0 ? p.pixelScale : 1;
  const Measure measure{metrics, size * scale, scale, p.bold};
  Attempt a;
  BreakLines(text, p.wrap, p.width, measure, a.lines);
  // lineSpacing scales the font's own line height, so it changes how many lines fit but not the
  // glyph size.
  a.lineHeight = metrics.LineHeight(size * scale, p.bold) / scale * p.lineSpacing;
  for (const auto& l : a.lines) a.width = std::max(a.width, l.width);
  return a;
}

bool Fits(const Attempt& a, const TextLayoutParams& p) {
  // Absorbs float rounding, so a text exactly as tall or wide as the rect counts as fitting.
  const float slack = 1e-3f;
  // Wrapped lines are already cut to the width, so only their total height is tested.
  return a.lines.size() * a.lineHeight <= p.height + slack && (p.wrap || a.width <= p.width + slack);
}

}  // namespace

TextLayout TextLayout::Compute(std::string_view text, const TextLayoutParams& params, FontMetrics& metrics) {
  int size = std::max(params.fontSize, 1);
  Attempt attempt;
  if (params.bestFit) {
    // A minSize above maxSize gives way to it: 40 and 10 try size 10 alone.
    int lo = std::max(1, std::min(params.minSize, params.maxSize));
    int hi = std::max(lo, params.maxSize);
    size = lo;
    // Laid out before the search, so there is a result to keep when no larger size fits.
    attempt = LayOut(text, params, lo, metrics);
    // The largest size that fits; below the minimum the minimum is kept.
    while (lo < hi) {
      // Rounding up lets the search end: with lo 10 and hi 11, rounding down would give mid 10
      // again and lo would not move.
      const int mid = (lo + hi + 1) / 2;
      Attempt trial = LayOut(text, params, mid, metrics);
      if (Fits(trial, params)) {
        lo = mid;
        size = mid;
        attempt = std::move(trial);
      } else {
        hi = mid - 1;
      }
    }
  } else {
    attempt = LayOut(text, params, size, metrics);
  }

  TextLayout out;
  out.fontSize = size;
  out.lineHeight = attempt.lineHeight;
  out.width = attempt.width;
  out.height = attempt.lines.size() * attempt.lineHeight;
  out.lines = std::move(attempt.lines);

  if (params.truncate && out.lines.size() > 1) {
    // A height of 50 with lines of 20 has room for 2. The slack matches the one in Fits, so
    // rounding alone does not cost a line.
    const size_t room = static_cast<size_t>(std::floor((params.height + 1e-3f) / out.lineHeight));
    if (out.lines.size() > room) out.lines.resize(std::max<size_t>(room, 1));
  }
  const float shown = out.lines.size() * out.lineHeight;
  // Uses the lines left after truncation. Without truncation it can be negative: 40 of text
  // centred in 30 starts at -5 and spills over evenly.
  const float top = (params.height - shown) * AnchorYFromTop(params.alignment);
  const float ax = AnchorX(params.alignment);
  for (size_t i = 0; i < out.lines.size(); ++i) {
    TextLine& line = out.lines[i];
    line.x = (params.width - line.width) * ax;
    line.y = top + i * out.lineHeight;
  }
  return out;
}

Vec2 TextLayout::PreferredSize(std::string_view text, const TextLayoutParams& params, FontMetrics& metrics) {
  TextLayoutParams unwrapped = params;
  unwrapped.wrap = false;
  unwrapped.bestFit = false;
  // LayOut is called directly, so fontSize is used even when best fit is on, and no line is
  // dropped from the height.
  const Attempt wide = LayOut(text, unwrapped, std::max(params.fontSize, 1), metrics);
  TextLayoutParams wrapped = params;
  wrapped.bestFit = false;
  const Attempt tall = LayOut(text, wrapped, std::max(params.fontSize, 1), metrics);
  return {wide.width, tall.lines.size() * tall.lineHeight};
}

}  // namespace glorvin
