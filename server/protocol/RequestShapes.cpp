#include "server/protocol/RequestShapes.h"

namespace glorvin::server {

Result<Json> ParseRequestJson(std::string_view text) {
  if (text.empty()) return Json();
  JsonParse parse = ParseJson(text, REQUEST_JSON_LIMITS);
  if (!parse.value) return MakeError(parse.error);
  return std::move(*parse.value);
}

Result<Json> ParseRequestForm(std::string_view text, FormDecoding decoding) {
  Result<std::vector<FormPair>> pairs = ParseFormText(text, decoding, MAX_FORM_PAIRS);
  if (!pairs) return Error{pairs.ErrorText()};
  return FormObject(*pairs);
}

}  // namespace glorvin::server
