#pragma once
// The per-user folders of the game, after the XDG base directory rules: a variable that is unset,
// empty or not an absolute path is ignored in favour of the folder under $HOME.

#include <string>

#include "base/Result.h"

namespace glorvin {

// $XDG_DATA_HOME/glorvin, else $HOME/.local/share/glorvin.
std::string DataFolder();
// $XDG_CONFIG_HOME/glorvin, else $HOME/.config/glorvin.
std::string ConfigFolder();
// Creates `path` and any missing parent (mode 0700 for the folders it creates); succeeds when the
// folder already exists.
Result<void> EnsureFolder(const std::string& path);

}  // namespace glorvin
