#pragma once
// The DejaVu faces have no CJK punctuation, which the game's texts use in a few places (the
// withdrawal notices' "、" and "，"): a character the face lacks is drawn as its ASCII look-alike
// (the full-width forms as their ASCII letters and signs, the ideographic comma and full stop as
// ", " and ". "), instead of the empty box. The texts themselves keep their characters.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace glorvin {

// `utf8` with every character `provided` says no to, and that has a look-alike, replaced by it.
std::string WithGlyphStandIns(std::string_view utf8, const std::function<bool(uint32_t)>& provided);

}  // namespace glorvin
