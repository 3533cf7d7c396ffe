/*
 * Carries out the recipe operations that contain other operations: clip, group, repeat, scatter
 * and use. Each sets up a transform, clip or opacity on the painter, runs its nested list through
 * Ops one level deeper, and then puts the painter back, also when a nested operation failed. All
 * but the clip go through Grouped, which decides between a plain save and a layer. A use first
 * makes its own copy of the definition's operations with the parameters filled in.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "art/RecipeInterpreter.h"

namespace glorvin {

namespace {

// Deterministic randomness for "scatter": art must look the same on every run.
struct SplitMix {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform(float lo, float hi) {
    // Keeps the top 24 bits, which a float holds exactly, so u runs from 0 to just below 1. A draw
    // is used up even when lo equals hi.
    const float u = static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
    return lo + (hi - lo) * u;
  }
};

}  // namespace

// Only groups below full opacity count towards MAX_LAYERS; others cost just a saved state. The
// result of the body is held back until the layer or state is closed, so the painter's calls stay
// paired on failure.
template <class Body>
bool ArtRecipes::Interpreter::Grouped(const Affine& m, float opacity, Body body) {
  const bool layer = opacity < 1;
  if (layer && layers_ >= MAX_LAYERS) return Fail("groups fading as one nest too deep");
  if (layer) {
    ++layers_;
    painter_.BeginLayer(opacity);
  } else {
    painter_.Save();
  }
  painter_.Concat(m);
  const bool ok = body();
  if (layer) {
    painter_.EndLayer();
    --layers_;
  } else {
    painter_.Restore();
  }
  return ok;
}

bool ArtRecipes::Interpreter::Children(const json& op, int depth) {
  const auto it = op.find("ops");
  if (it == op.end()) return Fail("missing \"ops\"");
  // The added level is what lets Ops stop runaway nesting.
  return Ops(*it, depth + 1);
}

bool ArtRecipes::Interpreter::ClipOp(const json& op, float opacity, int depth) {
  Path path;
  if (!ShapeField(op, path, 0)) return false;
  // The opacity goes into the painter's state rather than a layer, so a clip uses none of the
  // layer allowance. The Scoped must outlive the children, as its end also lifts the clip.
  Scoped s(painter_, opacity);
  painter_.ClipTo(path);
  return Children(op, depth);
}

bool ArtRecipes::Interpreter::GroupOp(const json& op, float opacity, int depth) {
  Affine m;
  if (!OptionalTransform(op, m)) return false;
  return Grouped(m, opacity, [&] { return Children(op, depth); });
}

bool ArtRecipes::Interpreter::RepeatOp(const json& op, float opacity, int depth) {
  float count;
  Affine first, step;
  if (!NumField(op, "count", count) || !OptionalTransform(op, first)) return false;
  // Tested while still a float, before the casts to int. 0 is valid and paints nothing; a fraction
  // is dropped, so 2.7 makes two copies.
  if (count < 0 || count > MAX_REPEAT) return Fail("count is 0 to " + std::to_string(MAX_REPEAT));
  if (const auto it = op.find("step"); it != op.end()) {
    Where w(*this, "step");
    if (!TransformOf(*it, step)) return false;
  }
  return Grouped(first, opacity, [&] {
    Affine m;
    for (int i = 0; i < static_cast<int>(count); ++i) {
      painter_.Save();
      painter_.Concat(m);
      const bool ok = Children(op, depth);
      painter_.Restore();
      if (!ok) return false;
      // Each copy adds one more step to the one before: with a step that moves by 10, three copies
      // stand at 0, 10 and 20 within the group's own transform.
      m = m * step;
    }
    return true;
  });
}

bool ArtRecipes::Interpreter::ScatterOp(const json& op, float opacity, int depth) {
  float seed, count, minDistance, s0, s1, r0, r1, a0, a1;
  RectF area;
  if (!NumField(op, "seed", seed, 1.f) || !NumField(op, "count", count) || !RectField(op, "area", area) ||
      !NumField(op, "minDistance", minDistance, 0.f) || !RangeField(op, "scale", s0, s1, 1) ||
      !RangeField(op, "rotate", r0, r1, 0) || !RangeField(op, "alpha", a0, a1, 1)) {
    return false;
  }
  if (count < 0 || count > MAX_REPEAT) return Fail("count is 0 to " + std::to_string(MAX_REPEAT));
  std::vector<const json*> variants;
  if (const auto v = op.find("variants"); v != op.end()) {
    // An empty list is refused because the choice below takes a remainder by its size. The entries
    // themselves are checked by Ops, when one is picked.
    if (!v->is_array() || v->empty()) return Fail("\"variants\" is a list of operation lists");
    for (const auto& ops : *v) variants.push_back(&ops);
  } else if (const auto o = op.find("ops"); o != op.end()) {
    variants.push_back(&*o);
  } else {
    return Fail("missing \"ops\" or \"variants\"");
  }
  // The fraction of the seed is dropped, so 1.2 and 1.9 give the same picture; both start from the
  // state 7936.
  SplitMix rng{static_cast<uint64_t>(seed) * 7919u + 17u};
  std::vector<Vec2> placed;
  return Grouped(Affine{}, opacity, [&] {
    for (int i = 0; i < static_cast<int>(count); ++i) {
      Vec2 p;
      // Rejection sampling keeps points apart; after a few misses the last try is kept.
      for (int attempt = 0; attempt < 30; ++attempt) {
        p = {rng.Uniform(area.x, area.Right()), rng.Uniform(area.y, area.Bottom())};
        const bool clear =
            std::all_of(placed.begin(), placed.end(), [&](Vec2 q) { return (p - q).Length() >= minDistance; });
        if (clear) break;
      }
      placed.push_back(p);
      // The order of these draws is part of the look: adding, removing or swapping one changes
      // existing art. A retry for a position also shifts all the draws after it.
      const float scale = rng.Uniform(s0, s1);
      const float rot = rng.Uniform(r0, r1);
      const float alpha = rng.Uniform(a0, a1);
      const json& ops = *variants[rng.Next() % variants.size()];
      painter_.Save();
      // Read from the right: the instance is scaled and turned about its own origin, then moved to
      // p.
      painter_.Concat(Affine::Translate(p.x, p.y) * Affine::Rotate(rot) * Affine::Scale(scale, scale));
      painter_.SetOpacity(painter_.Opacity() * alpha);
      Where w(*this, "instance " + std::to_string(i));
      const bool ok = Ops(ops, depth + 1);
      painter_.Restore();
      if (!ok) return false;
    }
    return true;
  });
}

bool ArtRecipes::Interpreter::UseOp(const json& op, float opacity, int depth) {
  const auto d = op.find("def");
  if (d == op.end() || !d->is_string()) return Fail("missing \"def\"");
  const auto def = recipes_.defs_.find(d->get<std::string>());
  if (def == recipes_.defs_.end()) return Fail("unknown def \"" + d->get<std::string>() + "\"");
  // Starts from the definition's own values, which "with" then overrides; a key that is not among
  // them is an error, so a misspelt parameter does not go unnoticed.
  json values = def->second.params.is_object() ? def->second.params : json::object();
  if (const auto with = op.find("with"); with != op.end()) {
    if (!with->is_object()) return Fail("\"with\" is an object");
    for (auto it = with->begin(); it != with->end(); ++it) {
      if (!values.contains(it.key())) return Fail("def \"" + def->first + "\" has no parameter \"" + it.key() + "\"");
      values[it.key()] = *it;
    }
  }
  // A copy, since Substitute edits in place and the definition must keep its "$" names for the
  // next use.
  json ops = def->second.ops;
  std::string missing;
  Substitute(ops, values, missing);
  if (!missing.empty()) return Fail("def \"" + def->first + "\" uses unknown parameter \"$" + missing + "\"");
  Affine m;
  if (!OptionalTransform(op, m)) return false;
  Where w(*this, "def " + def->first);
  // A definition that uses itself is stopped by the depth limit, as each use goes one level down.
  return Grouped(m, opacity, [&] { return Ops(ops, depth + 1); });
}

// Only a whole string is replaced, and by a value of any type: with size 12, "$size" becomes the
// number 12, while "a$size" and a lone "$" stay. Object keys are left alone. `missing` keeps the
// first unknown name.
void ArtRecipes::Interpreter::Substitute(json& j, const json& values, std::string& missing) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() > 1 && s[0] == '$') {
      const auto it = values.find(s.substr(1));
      if (it == values.end()) {
        if (missing.empty()) missing = s.substr(1);
      } else {
        // Ends the life of the string that `s` refers to, so `s` must not be used after this.
        j = *it;
      }
    }
  } else if (j.is_array() || j.is_object()) {
    for (auto& item : j) Substitute(item, values, missing);
  }
}

}  // namespace glorvin
