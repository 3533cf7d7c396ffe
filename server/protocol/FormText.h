#pragma once
// Reading "name=value&name=value&" texts into records: the plain query text of the encrypted
// GET requests (values as they stand) and the percent-encoded body of the withdrawal form.

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "wire/Record.h"

namespace glorvin::server {

enum class FormDecoding {
  Plain,    // values as they stand
  Percent,  // %XX sequences decoded ("+" kept): URL query values
  Form,     // %XX decoded and "+" read as a space: application/x-www-form-urlencoded
};

struct FormPair {
  std::string name;
  std::string value;
};

// Empty segments (the trailing "&") are skipped; a segment without "=" is a name with an empty
// value. A malformed %XX, a name given twice, or more than `maxPairs` pairs (0: no limit) is an
// error; the text is read once, whatever its length.
Result<std::vector<FormPair>> ParseFormText(std::string_view text, FormDecoding decoding, size_t maxPairs = 0);

// The pairs as the JSON object a record is read from: each non-empty value as a text.
Json FormObject(const std::vector<FormPair>& pairs);

// The value of `name` in the query part of a request target ("/path?a=1&cdata=xyz").
std::optional<std::string> QueryValue(std::string_view target, std::string_view name);

// Reads the pairs into the record's members by wire name, as its JSON reader would read texts:
// numbers may be texts, an empty value leaves a member as it is, unknown names are ignored.
template <class T>
Result<void> ReadFormRecord(const std::vector<FormPair>& pairs, T& out) {
  return FromJson(FormObject(pairs), out);
}

}  // namespace glorvin::server
