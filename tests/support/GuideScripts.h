#pragma once
// Script lines that take a fresh client's new visitor through the guide, for the tests that start
// one and are after what comes next.

namespace glorvin::test {

// The welcome card scratched open and collected, and the guide closed with its play-now button.
inline constexpr const char* PLAY_GUIDE =
    "wait-for //GuideView//cover 20\n"
    "wait 1.5\n"
    "drag //GuideView//cover 0.05,0.8 0.95,0.8 12\n"
    "drag //GuideView//cover 0.95,0.45 0.05,0.45 12\n"
    "wait-for WinView 5\n"
    "wait 3.2\n"
    "click WinView\n"
    "wait-for //GuideView//btnObj 5\n"
    "click //GuideView//btnObj\n";

}  // namespace glorvin::test
