#pragma once
// Reads one component's properties from a template. Each Read looks a key up and converts it
// into the field given; a missing key leaves the field as it is. The first bad value (or, at the
// end, a key that nothing read) becomes the error Finish() returns.
//
// References to other nodes are paths resolved once the whole tree exists: relative to the
// component's node ("Panel/Title", "../Close", "." for the node itself), or from the root of
// the instantiated tree with a leading "/".

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Math.h"
#include "base/Rect.h"
#include "base/Result.h"
#include "scene/Node.h"

namespace glorvin {

// What the references of a tree being built wait for.
struct TemplateFixups {
  Node* root = nullptr;
  std::vector<std::function<Result<void>()>> pending;
};

class PropertyReader {
 public:
  // `location` prefixes the errors of references resolved later.
  PropertyReader(const nlohmann::json& properties, Node& node, TemplateFixups& fixups, std::string location);

  Node& GetNode() const { return node_; }
  bool Has(std::string_view key) const;
  const nlohmann::json* Raw(std::string_view key);

  void Read(std::string_view key, bool& out);
  void Read(std::string_view key, int& out);
  void Read(std::string_view key, float& out);
  void Read(std::string_view key, std::string& out);
  void Read(std::string_view key, Vec2& out);
  void Read(std::string_view key, Vec3& out);
  void Read(std::string_view key, Color& out);
  // [x, y, width, height]
  void Read(std::string_view key, Rect& out);

  // A name from the list, or the enumeration's number.
  template <class E>
  void ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
    const nlohmann::json* v = Take(key);
    if (!v) return;
    if (v->is_number_integer()) {
      const int n = v->get<int>();
      for (const auto& [name, value] : names) {
        if (static_cast<int>(value) == n) {
          out = value;
          return;
        }
      }
    } else if (v->is_string()) {
      const std::string s = v->get<std::string>();
      for (const auto& [name, value] : names) {
        if (name == s) {
          out = value;
          return;
        }
      }
    }
    std::string known;
    for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    Fail(key, "must be one of " + known);
  }

  // Calls `use` with the node at the path once the tree is built; an unknown path is an error.
  void ReadNode(std::string_view key, std::function<Result<void>(Node*)> use);
  void ReadNode(std::string_view key, Node*& out) {
    ReadNode(key, [&out](Node* n) -> Result<void> {
      out = n;
      return {};
    });
  }
  // The same for the component of type T on that node; a node without one is an error.
  template <class T>
  void ReadComponent(std::string_view key, std::function<void(T*)> use) {
    ReadNode(key, [use = std::move(use)](Node* n) -> Result<void> {
      T* c = n->GetComponent<T>();
      if (!c) return MakeError("no such component on " + n->Path());
      use(c);
      return {};
    });
  }
  template <class T, class Field>
  void ReadComponent(std::string_view key, Field*& out) {
    ReadComponent<T>(key, std::function<void(T*)>([&out](T* c) { out = c; }));
  }

  void Fail(std::string_view key, const std::string& what);
  // The first error, or the keys nothing read.
  Result<void> Finish();

 private:
  const nlohmann::json* Take(std::string_view key);

  const nlohmann::json& properties_;
  Node& node_;
  TemplateFixups& fixups_;
  std::set<std::string, std::less<>> used_;
  std::string location_;
  std::string error_;
};

}  // namespace glorvin
