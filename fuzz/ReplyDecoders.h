#pragma once
// Every reply record the game reads from a server, decoded from one input as the game decodes
// it: the input as a plain reply of each kind, and as a sealed one (Base64 of AES under FUZZ_KEY
// and FUZZ_IV) whose opened text is decoded the same way. What a fuzzer and the suite's seeded
// run both drive; it must return for any bytes without crashing or leaving a range.

#include <cstddef>
#include <string_view>

namespace glorvin::fuzz {

inline constexpr const char* FUZZ_KEY = "0123456789abcdef";
inline constexpr const char* FUZZ_IV = "fedcba9876543210";

// How many of the decodes took the input as their record.
int DecodeEveryReply(std::string_view bytes);

}  // namespace glorvin::fuzz
