/*
 * Turns a component's JSON properties into typed fields while tracking which keys were consumed.
 * Every typed read goes through Take, which marks the key as used, and a value of the wrong kind
 * goes to Fail instead of stopping the load. Finish must come after all the reads, since it
 * reports any key not yet taken. Node references are only queued here, so their errors come from
 * running the pending list and not from Finish.
 */
#include "scene/PropertyReader.h"

#include "scene/Template.h"

namespace glorvin {

PropertyReader::PropertyReader(const nlohmann::json& properties, Node& node, TemplateFixups& fixups,
                               std::string location)
    : properties_(properties), node_(node), fixups_(fixups), location_(std::move(location)) {}

// Does not mark the key as used: one that is only tested here still makes Finish fail.
bool PropertyReader::Has(std::string_view key) const {
  return properties_.is_object() && properties_.find(key) != properties_.end();
}

// The key counts as used even if its value then fails to convert. The pointer refers into
// properties_, and a JSON null is returned as a present value, not as a missing one.
const nlohmann::json* PropertyReader::Take(std::string_view key) {
  if (!properties_.is_object()) return nullptr;
  auto it = properties_.find(key);
  if (it == properties_.end()) return nullptr;
  used_.insert(std::string(key));
  return &*it;
}

const nlohmann::json* PropertyReader::Raw(std::string_view key) { return Take(key); }

void PropertyReader::Fail(std::string_view key, const std::string& what) {
  if (error_.empty()) error_ = "property \"" + std::string(key) + "\" " + what;
}

void PropertyReader::Read(std::string_view key, bool& out) {
  if (const auto* v = Take(key)) {
    if (v->is_boolean())
      out = v->get<bool>();
    else
      Fail(key, "must be true or false");
  }
}

// A number written as 2.0 is parsed as floating point and so is refused here.
void PropertyReader::Read(std::string_view key, int& out) {
  if (const auto* v = Take(key)) {
    if (v->is_number_integer())
      out = v->get<int>();
    else
      Fail(key, "must be a whole number");
  }
}

void PropertyReader::Read(std::string_view key, float& out) {
  if (const auto* v = Take(key)) {
    if (v->is_number())
      out = v->get<float>();
    else
      Fail(key, "must be a number");
  }
}

void PropertyReader::Read(std::string_view key, std::string& out) {
  if (const auto* v = Take(key)) {
    if (v->is_string())
      out = v->get<std::string>();
    else
      Fail(key, "must be a string");
  }
}

void PropertyReader::Read(std::string_view key, Vec2& out) {
  if (const auto* v = Take(key)) {
    if (!Template::ReadVec2(*v, out)) Fail(key, "must be [x, y]");
  }
}

void PropertyReader::Read(std::string_view key, Vec3& out) {
  if (const auto* v = Take(key)) {
    if (!Template::ReadVec3(*v, out)) Fail(key, "must be [x, y, z]");
  }
}

void PropertyReader::Read(std::string_view key, Color& out) {
  if (const auto* v = Take(key)) {
    if (!Template::ReadColor(*v, out)) Fail(key, "must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
  }
}

void PropertyReader::Read(std::string_view key, Rect& out) {
  if (const auto* v = Take(key)) {
    // All four elements are checked before the assignment, so a bad array leaves the field
    // untouched.
    if (v->is_array() && v->size() == 4 && (*v)[0].is_number() && (*v)[1].is_number() && (*v)[2].is_number() &&
        (*v)[3].is_number()) {
      out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
    } else {
      Fail(key, "must be [x, y, width, height]");
    }
  }
}

void PropertyReader::ReadNode(std::string_view key, std::function<Result<void>(Node*)> use) {
  const auto* v = Take(key);
  if (!v) return;
  if (!v->is_string()) {
    Fail(key, "must be a node path");
    return;
  }
  const std::string path = v->get<std::string>();
  const std::string name(key);
  Node* from = &node_;
  TemplateFixups* fixups = &fixups_;
  // The closure captures these locals by value and not the reader, which may be gone when it runs;
  // the node, the fixups and whatever `use` refers to must still exist then.
  const std::string location = location_;
  fixups_.pending.push_back([=]() -> Result<void> {
    Node* target = nullptr;
    if (!path.empty() && path[0] == '/') {
      // The root is looked up when the closure runs, so it may be set after this call.
      // "/Panel/Title" searches it for "Panel/Title"; a null root ends in the "no node" error
      // below.
      target = fixups->root ? fixups->root->Find(std::string_view(path).substr(1)) : nullptr;
    } else {
      target = from->Find(path);
    }
    const std::string prefix = location + ": property \"" + name + "\": ";
    if (!target) return MakeError(prefix + "no node at \"" + path + "\"");
    if (auto r = use(target); !r) return MakeError(prefix + r.ErrorText());
    return {};
  });
}

Result<void> PropertyReader::Finish() {
  if (!error_.empty()) return MakeError(error_);
  if (properties_.is_object()) {
    for (const auto& [key, value] : properties_.items()) {
      if (!used_.count(key)) return MakeError("unknown property \"" + key + "\"");
    }
  }
  return {};
}

}  // namespace glorvin
