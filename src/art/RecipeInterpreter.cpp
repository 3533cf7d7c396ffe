/*
 * Drives the painting of a recipe: Ops walks a list and Op checks one entry, looks up its kind in
 * the table and calls the member that draws it. Members that hold nested lists call Ops again with
 * a greater depth. Any problem goes through Fail, whose false result travels back up through the
 * callers and stops the walk.
 */
#include "art/RecipeInterpreter.h"

#include "art/RecipeJson.h"

namespace glorvin {

using namespace recipe_detail;

// A new operation needs an entry here with every key it reads; Op refuses a key that is not listed
// before the member runs.
const ArtRecipes::Interpreter::OpTable& ArtRecipes::Interpreter::OpKinds() {
  static const OpTable table = {
      {"fill", {{"shape", "paint", "width"}, &Interpreter::FillOp}},
      {"stroke", {{"shape", "paint", "width"}, &Interpreter::StrokeOp}},
      {"shadow", {{"shape", "color", "blur", "offset", "spread"}, &Interpreter::ShadowOp}},
      {"glow", {{"shape", "color", "blur", "offset", "spread"}, &Interpreter::GlowOp}},
      {"innerShadow", {{"shape", "color", "blur", "offset", "spread"}, &Interpreter::InnerShadowOp}},
      {"gloss", {{"shape", "alpha", "extent", "inset"}, &Interpreter::GlossOp}},
      {"sprite", {{"name", "rect"}, &Interpreter::SpriteOp}},
      {"clip", {{"shape", "ops"}, &Interpreter::ClipOp}},
      {"group", {{"transform", "ops"}, &Interpreter::GroupOp}},
      {"repeat", {{"count", "step", "transform", "ops"}, &Interpreter::RepeatOp}},
      {"scatter",
       {{"seed", "count", "area", "scale", "rotate", "alpha", "minDistance", "ops", "variants"},
        &Interpreter::ScatterOp}},
      {"use", {{"def", "with", "transform"}, &Interpreter::UseOp}},
  };
  return table;
}

bool ArtRecipes::Interpreter::Ops(const json& ops, int depth) {
  if (!ops.is_array()) return Fail("\"ops\" must be a list");
  // A depth equal to MAX_DEPTH still runs.
  if (depth > MAX_DEPTH) return Fail("operations nested too deep");
  for (size_t i = 0; i < ops.size(); ++i) {
    Where w(*this, "ops[" + std::to_string(i) + "]");
    if (!Op(ops[i], depth)) return false;
  }
  return true;
}

bool ArtRecipes::Interpreter::Op(const json& op, int depth) {
  static constexpr const char* EVERY_OP[] = {"op", "opacity"};
  if (!op.is_object()) return Fail("an operation is an object");
  // Repeats inside repeats could otherwise keep a sprite painting for ever.
  if (++opsRun_ > MAX_OPERATIONS) return Fail("more than " + std::to_string(MAX_OPERATIONS) + " operations");
  const auto kindIt = op.find("op");
  if (kindIt == op.end() || !kindIt->is_string()) return Fail("an operation needs \"op\"");
  const std::string& name = kindIt->get_ref<const std::string&>();
  float opacity = 1;
  if (!NumField(op, "opacity", opacity, 1.f)) return false;
  const auto kind = OpKinds().find(name);
  if (kind == OpKinds().end()) return Fail("unknown operation \"" + name + "\"");
  // Done before the call, so the members need not look for stray keys themselves.
  if (!CheckKeys(op, kind->second.keys, EVERY_OP)) return false;
  return (this->*kind->second.draw)(op, opacity, depth);
}

// Returns false in all cases, so callers can write "return Fail(...)". Call it while the Where
// objects of the faulty part are still alive, as they supply the place in the message.
bool ArtRecipes::Interpreter::Fail(const std::string& message) {
  // The first message wins: it is the one closest to the cause.
  if (!error.empty()) return false;
  std::string where;
  for (const auto& part : where_) {
    // Parts are joined by dots, except before an index: "ops[2]" and "paint" give "ops[2].paint",
    // while a part "[1]" is attached directly.
    if (!where.empty() && part[0] != '[') where += '.';
    where += part;
  }
  error = where.empty() ? message : where + ": " + message;
  return false;
}

bool ArtRecipes::Interpreter::CheckKeys(const json& obj, std::span<const char* const> allowed,
                                        std::span<const char* const> alsoAllowed, std::string_view what) {
  const std::string bad = UnknownKey(obj, allowed, alsoAllowed);
  if (bad.empty()) return true;
  return Fail("unknown key \"" + bad + "\"" + (what.empty() ? "" : " for a " + std::string(what)));
}

bool ArtRecipes::Interpreter::CheckKeys(const json& obj, std::initializer_list<const char*> allowed) {
  // The span only borrows the list's array, which lives until the caller's statement ends, so it
  // must not be stored.
  return CheckKeys(obj, std::span<const char* const>(allowed.begin(), allowed.size()));
}

}  // namespace glorvin
