/*
 * Replaces some of the numbers in a server's JSON replies with extreme or odd ones, for encrypted
 * and plain bodies alike. Mutate opens the body, MutateValue walks it recursively and changes it
 * in place, and Mutate packs it again in the form it came in. The choices are drawn in turn from
 * one seeded generator, so they depend on the order of replies and of the values within them.
 */
#include "ReplyMutator.h"

#include <array>
#include <limits>

#include "wire/Crypto.h"

namespace glorvin::test {
namespace {

// Past every range the game's arithmetic takes, at its edges, and a few small ones it must take.
const std::array<Json, 14> HOSTILE = {Json(std::numeric_limits<int32_t>::min()),
                                      Json(std::numeric_limits<int32_t>::max()),
                                      Json(uint64_t{2147483648u}),
                                      Json(1e30),
                                      Json(-1e30),
                                      Json(3.4e38),
                                      Json(1000000000),
                                      Json(-1000000000),
                                      Json(999999999.5),
                                      Json(-1),
                                      Json(0),
                                      Json(1e-30),
                                      Json(-0.5),
                                      Json(7)};

}  // namespace

ReplyMutator::ReplyMutator(uint64_t seed, std::string key, std::string iv)
    : random_(seed), key_(std::move(key)), iv_(std::move(iv)) {}

void ReplyMutator::MutateValue(Json& value, bool isCode) {
  if (value.is_number()) {
    // A number directly under "code" is kept and draws nothing from the generator; other numbers
    // are replaced about one time in four.
    if (!isCode && random_() % 4 == 0) {
      value = HOSTILE[random_() % HOSTILE.size()];
      ++mutated_;
    }
  } else if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) MutateValue(it.value(), it.key() == "code");
  } else if (value.is_array()) {
    for (Json& element : value) MutateValue(element, false);
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // Looks inside strings that hold a JSON object or array, so a string such as "12" stays as it
    // is.
    if (text.empty() || (text.front() != '{' && text.front() != '[')) return;
    if (std::optional<Json> inner = ParseJson(text)) {
      MutateValue(*inner, false);
      value = DumpJson(*inner);
    }
  }
}

void ReplyMutator::Mutate(HttpResponse& response) {
  // Half the answers are left as they are, so that a run gets past start-up now and then.
  if (!response.ok || response.body.empty() || random_() % 2 == 0) return;
  std::optional<std::string> cipher = Base64Decode(response.body);
  // A body that is not Base64 becomes an error here, which sends it on to the plain JSON attempt
  // below.
  Result<std::string> plain = cipher ? Aes128CbcDecrypt(*cipher, key_, iv_) : Result<std::string>(MakeError(""));
  if (plain) {
    if (std::optional<Json> json = ParseJson(*plain)) {
      MutateValue(*json, false);
      response.body = Base64Encode(*Aes128CbcEncrypt(DumpJson(*json), key_, iv_));
    }
    return;
  }
  if (std::optional<Json> json = ParseJson(response.body)) {
    MutateValue(*json, false);
    response.body = DumpJson(*json);
  }
}

}  // namespace glorvin::test
