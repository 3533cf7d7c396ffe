#pragma once
// A parsed template: a node tree as data, read from a JSON file under the assets folder.
//
//   {
//     "name": "WinView",
//     "active": true,
//     "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 0],
//              "size": [0, 0], "offsetMin": [20, 20], "offsetMax": [-20, -20],
//              "scale": 1 or [x, y] or [x, y, z], "rot": 0},
//     "components": [{"type": "Image", "sprite": "ui/panel", "color": "#FFFFFFFF"}, ...],
//     "children": [{...}, {"template": "UIViews/Shared/CloseButton", "name": "Close", "rect": {...}}]
//   }
//
// Every member is optional except a node's name (or a template reference). A child with
// "template" is that template's tree; the entry's own name, active flag and rect members
// override the template's root, and its components and children are added to it. Component
// members other than "type" are the component's properties, checked when the tree is built (an
// Image's own type is "imageType").

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Math.h"
#include "base/Result.h"

namespace glorvin {

struct TemplateRect {
  std::optional<Vec2> anchorMin, anchorMax, pivot, pos, size, offsetMin, offsetMax;
  std::optional<Vec3> scale;
  std::optional<float> rot;
};

struct TemplateComponent {
  std::string type;
  nlohmann::json properties;  // an object, "type" left out
};

struct TemplateNode {
  std::string name;
  std::optional<bool> active;
  TemplateRect rect;
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
  std::string templatePath;  // a reference to another template; empty for a plain node
  std::string where;         // the node's path inside its file, for error texts

  const TemplateComponent* FindComponent(std::string_view type) const;
};

class Template {
 public:
  std::string path;  // as addressed: "UIViews/WinView"
  std::string file;  // where it was read from
  TemplateNode root;

  static Result<std::shared_ptr<const Template>> Parse(std::string_view json, std::string path, std::string file);

  // JSON value readers shared with component properties; false on a value of the wrong shape.
  static bool ReadVec2(const nlohmann::json& value, Vec2& out);
  static bool ReadVec3(const nlohmann::json& value, Vec3& out);
  // "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] in 0..1.
  static bool ReadColor(const nlohmann::json& value, Color& out);
};

}  // namespace glorvin
