// libFuzzer's entry: every input through every reply decoder (see ReplyDecoders.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ReplyDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  glorvin::fuzz::DecodeEveryReply(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
