#pragma once
// The whole client against the local server (GameSession) as a new visitor meets it: start-up up
// to the new-user guide with the registration card, and the ways on from there.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ScriptRunner.h"
#include "base/Clock.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/session/GameSession.h"

namespace glorvin::test {

class FirstRunSession : public GameSession {
 protected:
  static constexpr const char* TO_GUIDE = "wait-for //GuideView//cover 20\nwait 1.5\n";
  static constexpr const char* SCRATCH_GUIDE_CARD =
      "drag //GuideView//cover 0.05,0.8 0.95,0.8 12\n"
      "drag //GuideView//cover 0.95,0.45 0.05,0.45 12\n"
      "wait 1\n";

  // The top-most shown node at a script's PATH, or nullptr.
  Node* Shown(const std::string& path) {
    auto found = ScriptRunner::Resolve(rt.runtime().Get<Scene>(), path);
    return found.empty() || !found.front()->ActiveInHierarchy() ? nullptr : found.front();
  }
  // Seconds of wall time from now to a minute past the next local midnight.
  int64_t PastMidnight() {
    const int64_t local = rt.clock().LocalMilliseconds() / 1000;
    return 86400 - local % 86400 + 60;
  }
  // The game to the background over the next local midnight, and back.
  std::string NextDay() { return "background " + std::to_string(PastMidnight()) + "\n"; }
};

}  // namespace glorvin::test
