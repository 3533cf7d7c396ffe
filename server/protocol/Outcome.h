#pragma once
// What a request handler answers: the envelope's code and message, and the record in `data`.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "server/protocol/ReplyCodes.h"
#include "wire/BaseResponse.h"
#include "wire/Record.h"

namespace glorvin::server {

struct Outcome {
  int32_t code = reply_code::OK;
  std::string msg;
  std::optional<Json> data;

  template <class T>
  static Outcome Ok(const T& record) {
    Outcome outcome;
    // Absent members stay out: a reply names only what it carries.
    outcome.data = ToJson(record, NullPolicy::Omit);
    return outcome;
  }
  static Outcome Fail(int32_t code, std::string msg) {
    Outcome outcome;
    outcome.code = code;
    outcome.msg = std::move(msg);
    return outcome;
  }

  bool ok() const { return code == reply_code::OK; }

  std::string EnvelopeText() const {
    DataResponse<Json> envelope;
    envelope.code = code;
    envelope.msg = msg;
    envelope.data = data;
    return ToJsonText(envelope, NullPolicy::Omit);
  }
};

}  // namespace glorvin::server
