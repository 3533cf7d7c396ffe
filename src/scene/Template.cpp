/*
 * Turns JSON text into a read-only Template tree, checking its shape on the way. Template::Parse
 * reads the text and ParseNode walks it recursively, filling the rect through ParseRect and
 * leaving component properties as raw JSON. The first error ends the parse: Fail builds a message
 * from the file and the node's path, and it is passed up to the caller. The Read functions write
 * to out only when the whole value fits.
 */
#include "scene/Template.h"

#include <optional>
#include <string_view>

#include "base/HexText.h"

namespace glorvin {

namespace {

using Json = nlohmann::json;

bool Number(const Json& v, float& out) {
  if (!v.is_number()) return false;
  out = v.get<float>();
  return true;
}

Result<void> Fail(const std::string& file, const std::string& where, const std::string& what) {
  return MakeError(file + ": " + (where.empty() ? std::string("(root)") : where) + ": " + what);
}

Result<void> ParseRect(const Json& j, TemplateRect& rect, const std::string& file, const std::string& where) {
  if (!j.is_object()) return Fail(file, where, "\"rect\" must be an object");
  // Only members present in the JSON are set, so a rect laid over a referenced template can tell a
  // missing value from an explicit zero.
  for (const auto& [key, value] : j.items()) {
    std::optional<Vec2>* vec = key == "anchorMin"   ? &rect.anchorMin
                               : key == "anchorMax" ? &rect.anchorMax
                               : key == "pivot"     ? &rect.pivot
                               : key == "pos"       ? &rect.pos
                               : key == "size"      ? &rect.size
                               : key == "offsetMin" ? &rect.offsetMin
                               : key == "offsetMax" ? &rect.offsetMax
                                                    : nullptr;
    if (vec) {
      Vec2 v;
      if (!Template::ReadVec2(value, v)) return Fail(file, where, "rect." + key + " must be [x, y]");
      *vec = v;
    } else if (key == "scale") {
      Vec3 s{1, 1, 1};
      float k = 0;
      // A single number scales x and y alike and leaves z at 1: 2 becomes (2, 2, 1).
      if (Number(value, k)) {
        s = {k, k, 1};
      } else if (!Template::ReadVec3(value, s)) {
        return Fail(file, where, "rect.scale must be a number, [x, y] or [x, y, z]");
      }
      rect.scale = s;
    } else if (key == "rot") {
      float r = 0;
      if (!Number(value, r)) return Fail(file, where, "rect.rot must be a number");
      rect.rot = r;
    } else {
      return Fail(file, where, "unknown rect member \"" + key + "\"");
    }
  }
  return {};
}

// `rootName` names a root that has neither a name nor a template reference.
Result<void> ParseNode(const Json& j, TemplateNode& node, const std::string& file, const std::string& parentWhere,
                       const std::string* rootName) {
  const bool isRoot = rootName != nullptr;
  if (!j.is_object()) return Fail(file, parentWhere, "a node must be an object");
  // The template and name are read before the loop because its error texts need node.where, which
  // is built from them; nlohmann::json walks keys in sorted order, so "children" would come up
  // ahead of "name".
  if (auto it = j.find("template"); it != j.end()) {
    if (!it->is_string() || it->get<std::string>().empty())
      return Fail(file, parentWhere, "\"template\" must be a path");
    node.templatePath = it->get<std::string>();
  }
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) return Fail(file, parentWhere, "\"name\" must be a string");
    node.name = it->get<std::string>();
  }
  // Only a root, marked by a non-null rootName, gets a fallback name; a root with just a template
  // reference keeps its name empty.
  if (node.name.empty() && node.templatePath.empty()) {
    if (!isRoot) return Fail(file, parentWhere, "a node needs a name");
    node.name = *rootName;
  }
  // Panel under WinView gets WinView/Panel; an entry without a name shows its template path
  // instead.
  const std::string label = node.name.empty() ? node.templatePath : node.name;
  node.where = parentWhere.empty() ? label : parentWhere + "/" + label;

  for (const auto& [key, value] : j.items()) {
    if (key == "template" || key == "name") continue;
    if (key == "active") {
      if (!value.is_boolean()) return Fail(file, node.where, "\"active\" must be true or false");
      node.active = value.get<bool>();
    } else if (key == "rect") {
      if (auto r = ParseRect(value, node.rect, file, node.where); !r) return r;
    } else if (key == "components") {
      if (!value.is_array()) return Fail(file, node.where, "\"components\" must be an array");
      for (const auto& c : value) {
        // The order of the tests matters: operator[] on a const object must not be given a missing
        // key.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          return Fail(file, node.where, "a component must be an object with a \"type\"");
        }
        TemplateComponent component;
        component.type = c["type"].get<std::string>();
        component.properties = c;
        component.properties.erase("type");
        node.components.push_back(std::move(component));
      }
    } else if (key == "children") {
      if (!value.is_array()) return Fail(file, node.where, "\"children\" must be an array");
      for (const auto& c : value) {
        TemplateNode child;
        if (auto r = ParseNode(c, child, file, node.where, nullptr); !r) return r;
        node.children.push_back(std::move(child));
      }
    } else {
      return Fail(file, node.where, "unknown member \"" + key + "\"");
    }
  }
  return {};
}

}  // namespace

// The first match wins if a type occurs twice; nullptr if there is none. The pointer goes into
// components, so it holds only while that vector is unchanged.
const TemplateComponent* TemplateNode::FindComponent(std::string_view type) const {
  for (const auto& c : components) {
    if (c.type == type) return &c;
  }
  return nullptr;
}

bool Template::ReadVec2(const Json& v, Vec2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

bool Template::ReadVec3(const Json& v, Vec3& out) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
  for (const auto& e : v) {
    if (!e.is_number()) return false;
  }
  // A missing z becomes 1, so a scale of [2, 3] reads as (2, 3, 1).
  out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 1.0f};
  return true;
}

bool Template::ReadColor(const Json& v, Color& out) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    const std::optional<Color> color = ParseHexColor(std::string_view(s).substr(1));
    if (!color) return false;
    out = *color;
    return true;
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
  for (const auto& e : v) {
    if (!e.is_number()) return false;
  }
  // Without a fourth number alpha is 1, so [1, 0.5, 0] is opaque.
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
  return true;
}

Result<std::shared_ptr<const Template>> Template::Parse(std::string_view json, std::string path, std::string file) {
  // The last argument turns exceptions off, so bad text gives a discarded value to test for
  // instead of a throw.
  Json j = Json::parse(json.begin(), json.end(), nullptr, false);
  if (j.is_discarded()) return MakeError(file + ": not valid JSON");
  auto t = std::make_shared<Template>();
  // The path and file parameters are moved from here on; the code below must use t->path and
  // t->file.
  t->path = std::move(path);
  t->file = std::move(file);
  // An unnamed root takes the last part of its path, as a view is named after its type.
  const size_t slash = t->path.rfind('/');
  // UIViews/WinView gives WinView; a path with no slash is taken whole.
  const std::string rootName = slash == std::string::npos ? t->path : t->path.substr(slash + 1);
  if (auto r = ParseNode(j, t->root, t->file, "", &rootName); !r) return MakeError(r.ErrorText());
  return std::shared_ptr<const Template>(std::move(t));
}

}  // namespace glorvin
