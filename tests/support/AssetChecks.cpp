#include "AssetChecks.h"

#include <fstream>
#include <sstream>

namespace glorvin::test {

namespace {

void Collect(const Json& given, const Json& known, const std::string& path, std::vector<std::string>& out) {
  if (given.is_object()) {
    for (const auto& [name, value] : given.items()) {
      const std::string at = path.empty() ? name : path + "." + name;
      if (!known.is_object() || !known.contains(name)) {
        out.push_back(at);
      } else {
        Collect(value, known[name], at, out);
      }
    }
  } else if (given.is_array()) {
    for (size_t i = 0; i < given.size(); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      if (!known.is_array() || i >= known.size()) {
        out.push_back(at);
      } else {
        Collect(given[i], known[i], at, out);
      }
    }
  }
}

}  // namespace

std::string ReadSourceFile(std::string_view relative) {
  std::ifstream file(std::string(GLORVIN_SOURCE_DIR) + "/" + std::string(relative), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> UnknownMembers(const Json& given, const Json& known) {
  std::vector<std::string> out;
  Collect(given, known, "", out);
  return out;
}

}  // namespace glorvin::test
