#pragma once
// Builds the game's runtime from the command line: configuration (shipped defaults, the
// configuration file, GLORVIN_* variables, flags), the user's data folder, the stored
// settings, the clock, randomness and the HTTP client, then runs the frame loop.

#include <memory>
#include <string>

#include "CommandLine.h"

namespace glorvin {

class Runtime;

// Where the shipped assets live: $GLORVIN_ASSETS, else the source tree's assets/.
std::string AssetsFolder();

// Loads the configuration in its order of sources; errors name the file that failed.
Result<void> LoadConfiguration(Runtime& runtime, const CommandLine& commandLine);

int RunGame(const CommandLine& commandLine);

}  // namespace glorvin
