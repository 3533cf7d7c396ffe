#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Launcher.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto commandLine = glorvin::CommandLine::Parse(args);
  if (!commandLine) {
    std::fprintf(stderr, "glorvin: %s\n%s", commandLine.ErrorText().c_str(), glorvin::CommandLine::Usage());
    return 2;
  }
  if (commandLine->help) {
    std::fputs(glorvin::CommandLine::Usage(), stdout);
    return 0;
  }
  return glorvin::RunGame(*commandLine);
}
