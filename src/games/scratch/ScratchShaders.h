#pragma once
// The shader programs the scratch surface draws with, looked up by name as the surface asks for
// them. Both are built in (PaintBrushMaterial, ScratchersMaterial); a runtime service, so that a
// test can take one away and watch the surface do without it.

#include <set>
#include <string>
#include <string_view>

namespace glorvin {

class ScratchShaders {
 public:
  bool Find(std::string_view name) const;
  void Remove(std::string_view name) { missing_.emplace(name); }
  void RestoreAll() { missing_.clear(); }

 private:
  std::set<std::string, std::less<>> missing_;
};

}  // namespace glorvin
