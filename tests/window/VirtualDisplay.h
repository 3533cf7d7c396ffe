#pragma once
// A private X server (Xvfb) for the window tests: it picks a free display number itself
// (-displayfd), becomes $DISPLAY for this process and its children while it lives, and is stopped
// when it goes away.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace glorvin::test {

class VirtualDisplay {
 public:
  // nullopt when Xvfb is missing or does not come up.
  static std::optional<std::string> Start(VirtualDisplay& display);
  ~VirtualDisplay();

  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::optional<std::string> previous_;
};

// Runs a program (looked up on PATH) and waits for it; true when it exited with 0.
bool RunProgram(const std::vector<std::string>& argv);
bool ProgramExists(const std::string& name);

}  // namespace glorvin::test
