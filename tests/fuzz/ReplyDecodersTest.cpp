// The short, seeded run of the reply fuzzer's entry point that every build makes: the corpus the
// fuzzer starts from, and a fixed stream of inputs made from it by the kinds of edits a fuzzer
// makes, each decoded as every reply record. A longer run with libFuzzer is in fuzz/CMakeLists.txt.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ReplyDecoders.h"

namespace glorvin::fuzz {
namespace {

std::vector<std::string> Corpus() {
  std::vector<std::string> inputs;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(GLORVIN_SOURCE_DIR) + "/fuzz/corpus/replies")) {
    std::ifstream in(entry.path(), std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

// One edit of the kinds a fuzzer makes: a byte changed, a token put in, a span cut or repeated.
std::string Edit(const std::string& input, std::mt19937_64& random) {
  static const std::array<std::string, 14> TOKENS = {"-2147483649", "2147483648", "1e999", "-1e30",      "NaN",
                                                     "[",           "{",          "}",     "]",          "\"\\u0000",
                                                     ",",           ":",          "null",  "\"\\ud800\""};
  std::string out = input;
  if (out.empty()) return TOKENS[random() % TOKENS.size()];
  const size_t at = random() % out.size();
  switch (random() % 5) {
    case 0: out[at] = static_cast<char>(random() % 256); break;
    case 1: out.insert(at, TOKENS[random() % TOKENS.size()]); break;
    case 2: out.erase(at, random() % 16); break;
    case 3: out.insert(at, out.substr(at, random() % 64)); break;
    default: out.resize(at); break;
  }
  return out;
}

TEST(ReplyDecoders, EveryInputOfTheCorpusIsAReplyOfSomeKind) {
  const std::vector<std::string> corpus = Corpus();
  ASSERT_GE(corpus.size(), 8u);
  for (const std::string& input : corpus) EXPECT_GT(DecodeEveryReply(input), 0) << input.substr(0, 80);
}

TEST(ReplyDecoders, ASeededStreamOfEditedInputsDecodesOrIsRefusedWithoutFault) {
  const std::vector<std::string> corpus = Corpus();
  ASSERT_FALSE(corpus.empty());
  std::mt19937_64 random(19);
  int decoded = 0;
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string input = corpus[random() % corpus.size()];
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) input = Edit(input, random);
    (DecodeEveryReply(input) > 0 ? decoded : refused)++;
  }
  // Both ways out are taken: the stream is neither all garbage nor all untouched.
  EXPECT_GT(decoded, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace glorvin::fuzz
