// The whole client against a server whose every answer carries odd numbers: start-up, retried as
// a player would, the main screen with its first card and the box's countdown, and a card's
// reward. Under the sanitizer build any arithmetic that leaves its range aborts the run; in
// every build, the answers past the game's range are refused, each with one error line.

#include <gtest/gtest.h>

#include <algorithm>

#include "GameBoot.h"
#include "ReplyMutator.h"
#include "games/scratch/ScratchGame.h"

namespace glorvin::test {
namespace {

class HostileReplies : public ::testing::TestWithParam<uint64_t> {};

TEST_P(HostileReplies, OddNumbersAreRefusedOrKeptInRange) {
  GameBoot game;
  ReplyMutator mutator(GetParam(), "0123456789abcdef", "fedcba9876543210");
  game.http->onResponse = [&mutator](const std::string&, HttpResponse& response) { mutator.Mutate(response); };
  for (int attempt = 0; attempt < 30; ++attempt) {
    game.RunUntil(
        [&] { return game.OnMainScreen() || game.Shown("LoadingUI/retryBtn") || game.Shown("LoadingUI/ntuObj"); }, 10);
    if (!game.Shown("LoadingUI/retryBtn")) break;
    game.Tap("LoadingUI/retryBtn");
  }
  game.Run(3);
  // The reward a scratched card asks for, and the view that shows it.
  if (ScratchGame* scratch = ScratchGame::Instance()) {
    scratch->FetchReward();
    game.Run(5);
  }
  EXPECT_GT(mutator.mutated(), 0);
  // Refused by the game's range ("beyond the ±1000000000 the game takes") or by a record's
  // integer type, with the reply's member named.
  const auto& errors = game.rt.errors;
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& line) { return line.find(" rejected: data.") != std::string::npos; }));
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostileReplies, ::testing::Range<uint64_t>(1, 13));

}  // namespace
}  // namespace glorvin::test
