#pragma once
// Plays a headless script in a test, its printed lines captured: the sessions that drive the
// whole client through the script runner share this.

#include <string>

#include "ScriptRunner.h"
#include "base/Runtime.h"

namespace glorvin::test {

// Runs `script` on `runtime`; 0 when it ran to its end. `output` gets what the run printed and,
// after a failure, the failure itself.
int PlayScript(Runtime& runtime, const std::string& script, ScriptRunner::Options options, std::string& output);

}  // namespace glorvin::test
