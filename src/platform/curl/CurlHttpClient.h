#pragma once
// HttpClient on libcurl's multi interface. One multi handle lives as long as the client, so
// connections and the parsed CA bundle are reused from one request to the next; every request gets
// its own easy handle. Send takes the new transfer one non-blocking step at once (it leaves before
// the next frame); Poll advances all transfers by one such step, collects the ones that ended and
// only then runs their callbacks, so a callback may Send or Cancel freely.
//
// Requests go out as given: headers in the caller's order, the body as raw bytes of its exact
// size, and none of curl's own defaults (Accept, Expect: 100-continue, the form Content-Type)
// that would change what the server sees. TLS verification is always on.

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/HttpClient.h"

namespace glorvin {

class Runtime;
struct CurlLibrary;

class CurlHttpClient final : public HttpClient {
 public:
  struct Options {
    int connectTimeoutMs = 10000;
    std::string caInfoPath;  // PEM bundle of trusted CAs; empty: the system's
    // A reply body past this many bytes ends its exchange as a failure (a server that streams
    // without end would take all memory otherwise).
    size_t maxReplyBytes = 4 * 1024 * 1024;
  };

  CurlHttpClient();
  explicit CurlHttpClient(Options options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Puts a new client in place as the runtime's HttpClient. Polling it is the frame loop's
  // business (FrameStage::Http), not the client's.
  static CurlHttpClient& Install(Runtime& runtime);
  static CurlHttpClient& Install(Runtime& runtime, Options options);

  RequestId Send(HttpRequest request, Callback callback) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  // Requests sent whose callback has neither run nor been cancelled.
  size_t InFlight() const override;

 private:
  struct Transfer;
  struct Finished {
    uint64_t order;
    RequestId id;
    Callback callback;
    HttpResponse response;
  };

  void Fail(RequestId id, Callback callback, std::string error);
  void CollectFinished();
  void RunFinished();
  // The multi handle, made once the library has loaded; nullptr when it is missing.
  void* Multi();

  Options options_;
  // libcurl, loading on a thread from the moment the client is made.
  std::future<const CurlLibrary*> loading_;
  void* multi_ = nullptr;  // CURLM*, kept out of this header
  RequestId nextId_ = 1;
  uint64_t nextOrder_ = 1;
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> transfers_;
  std::deque<Finished> finished_;  // ended, callback not yet run
};

}  // namespace glorvin
