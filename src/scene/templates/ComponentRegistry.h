#pragma once
// Component types by the names templates use, a runtime service. A factory adds its component to
// the node and reads the properties through the reader; the scene's own components are
// registered on construction, higher layers (views, games) add theirs at start-up.
//
//   registry.Register<WinView>("WinView", [](WinView& view, PropertyReader& p) {
//     p.ReadComponent<Text>("title", view.title);
//   });

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "scene/Node.h"
#include "scene/PropertyReader.h"

namespace glorvin {

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(Node&, PropertyReader&)>;

  ComponentRegistry();

  // A later registration of the same name replaces the earlier one.
  void Register(std::string type, Factory factory);
  template <class T>
  void Register(std::string type, std::function<void(T&, PropertyReader&)> read = {}) {
    Register(std::move(type), [read = std::move(read)](Node& node, PropertyReader& reader) -> Component* {
      T& c = node.AddComponent<T>();
      if (read) read(c, reader);
      return &c;
    });
  }

  const Factory* Find(std::string_view type) const;
  bool Has(std::string_view type) const { return Find(type) != nullptr; }

 private:
  void RegisterSceneComponents();

  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace glorvin
