#pragma once
// The shapes of what clients send, read before a request takes the database lock: JSON no
// deeper and no larger than the records the server speaks, forms of no more pairs than they
// have. A text past them is refused after reading at most one value (or pair) beyond the limit.

#include <string_view>

#include "base/Result.h"
#include "server/protocol/FormText.h"
#include "wire/Json.h"
#include "wire/Record.h"

namespace glorvin::server {

// The largest request record, a game request, is three levels deep with about 40 values.
inline constexpr JsonLimits REQUEST_JSON_LIMITS{.maxDepth = 8, .maxMembers = 64, .maxValues = 512};
inline constexpr size_t MAX_FORM_PAIRS = 32;

// The empty text (a request without a record) reads as null.
Result<Json> ParseRequestJson(std::string_view text);
// The pairs of a query or form as the object their record is read from.
Result<Json> ParseRequestForm(std::string_view text, FormDecoding decoding);

template <class T>
Result<T> ReadRequest(const Json& request) {
  T record{};
  if (Result<void> read = FromJson(request, record); !read) return Error{read.ErrorText()};
  return record;
}

}  // namespace glorvin::server
