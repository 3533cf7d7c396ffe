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

// The game's services and screens, in a runtime whose backends (clock, settings, host, HTTP
// client, screen) are in place: what the app and the whole-client tests share. Opening the first
// screens is left to the caller (GameScreens::Open).
void InstallGame(Runtime& runtime);

int RunGame(const CommandLine& commandLine);

}  // namespace glorvin
