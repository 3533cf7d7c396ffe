#pragma once
// Where one HTTP/1.1 request ends in the bytes received so far, read from its header block alone:
// the poller hands a request to a worker only once all of it is here. Requests whose end the
// header block cannot tell (no Content-Length) or that the server refuses are handed over as soon
// as their headers are in, and their connection closes after the reply.

#include <cstddef>
#include <string_view>

namespace glorvin::server {

struct RequestFrame {
  enum class Kind {
    Incomplete,   // more bytes are needed
    Complete,     // `length` bytes hold the whole request
    HeadersOnly,  // hand it over now; the reply ends the connection
    TooLarge,     // a header block past the limit: close without a reply
  };
  Kind kind = Kind::Incomplete;
  // The request's length; for an incomplete one whose headers are in, the length it will have.
  size_t length = 0;
};

// `maxHeaderBytes` bounds the request line and headers, `maxBodyBytes` the Content-Length that
// is waited for (a larger one is handed over at once to be refused). The end of the header block
// is looked for from `searchFrom` on (what an earlier look has already seen).
RequestFrame FrameRequest(std::string_view bytes, size_t maxHeaderBytes, size_t maxBodyBytes, size_t searchFrom = 0);

}  // namespace glorvin::server
