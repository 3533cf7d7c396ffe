#pragma once
// For the whole-client sessions that are about something else than a new visitor's first minutes:
// the guide put away with the back key (its award stays untaken, so the balances are the
// session's own) and the hint it leaves dismissed, as far as they are on screen.

#include <functional>
#include <string>

#include "base/Runtime.h"

namespace glorvin::test {

// `play` runs a script and answers 0 when it ran to its end; the first other answer is returned.
int PutGuideAway(Runtime& runtime, const std::function<int(const std::string&)>& play);

}  // namespace glorvin::test
