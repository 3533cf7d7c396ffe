/*
 * Checks how reply texts become records, and which replies are refused. DecodeReply yields either
 * the record or an error text, which gives the path and value of an out-of-range number, or the
 * size limit that was broken. OutOfRange does the path search on records already in memory and
 * yields nothing when all numbers fit.
 */
#include "wire/ReplyDecoder.h"

#include <gtest/gtest.h>

#include "wire/GameServerResponse.h"
#include "wire/LettoRecords.h"

namespace glorvin {
namespace {

TEST(DecodeReply, TakesARepliesNumbersWithinTheGamesRangeAndRefusesTheFirstBeyondIt) {
  // The bound is inclusive: exactly 1000000000 and -1000000000 decode. The refused integers would
  // fit an int32_t, so it is the game's range that rejects them and not the member's type.
  struct Case {
    const char* reply;
    const char* error;  // empty: decoded
  } cases[] = {
      {R"({"code":0,"data":{"totalLevel":8,"currentLevel":3,"countdown":0,
           "awards":[{"awardType":0,"amount":1500.5}],"balances":[{"amount":1000000000}]}})",
       ""},
      {R"({"code":0,"data":{"totalLevel":-1000000000,"currentLevel":1000000000}})", ""},
      {R"({"code":0,"data":{"totalLevel":8,"currentLevel":-2147483648}})",
       "data.currentLevel is -2147483648, beyond the ±1000000000 the game takes"},
      {R"({"code":0,"data":{"awards":[{"amount":1},{"amount":1e30}]}})",
       "data.awards[1].amount is 1E+30, beyond the ±1000000000 the game takes"},
      // Numbers written as texts are read as numbers, and held to the same range.
      {R"({"code":0,"data":{"countdown":"2147483647"}})",
       "data.countdown is 2147483647, beyond the ±1000000000 the game takes"},
      {R"({"code":0,"data":{"extensions":{"GameLuckyScratch":{"award":{"amount":-3.4e38}}}}})",
       "data.extensions.GameLuckyScratch.award.amount is -3.4E+38, beyond the ±1000000000 the game takes"},
      {R"({"code":1000000001})", "code is 1000000001, beyond the ±1000000000 the game takes"},
  };
  for (const Case& c : cases) {
    const Result<GameServerResponse> decoded = DecodeReply<GameServerResponse>(c.reply);
    // Success is mapped to an empty text, so one comparison covers both outcomes and an unexpected
    // error is shown in full.
    EXPECT_EQ(decoded ? std::string() : decoded.ErrorText(), c.error) << c.reply;
  }
}

TEST(DecodeReply, RefusesRepliesWiderOrDeeperThanARepliesShape) {
  std::string wide = R"({"code":0,"data":{)";
  // Builds members k0 to k4999, with a comma before each but the first. All are unknown names, yet
  // they count towards the limit on members.
  for (int i = 0; i < 5000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  wide += "}}";
  EXPECT_EQ(DecodeReply<GameServerResponse>(wide).ErrorText(), "more than 1000 members in one object");
  // A hundred nested lists go far past 32 levels. The expected error is about depth, although a
  // list is also the wrong shape for data.
  const std::string deep = R"({"code":0,"data":)" + std::string(100, '[') + std::string(100, ']') + "}";
  EXPECT_EQ(DecodeReply<GameServerResponse>(deep).ErrorText(), "nested deeper than 32 levels");
}

TEST(OutOfRange, NamesPathsThroughListsOfRecords) {
  // The list has no enclosing record, so the path starts with an index instead of a member name.
  std::vector<LettoNumber> numbers(3);
  numbers[2].blueNumbers = {1, 2, -1000000001};
  EXPECT_EQ(OutOfRange(numbers), "[2].blueNumbers[2] is -1000000001");
  // With the one offending number replaced, the result is nullopt, not an empty text.
  numbers[2].blueNumbers.back() = 59;
  EXPECT_EQ(OutOfRange(numbers), std::nullopt);
}

}  // namespace
}  // namespace glorvin
