#include "platform/curl/CurlHttpClient.h"

#include <curl/curl.h>
#include <signal.h>

#include <algorithm>
#include <cassert>
#include <string_view>
#include <utility>

#include "base/Runtime.h"
#include "platform/curl/CurlLibrary.h"

namespace glorvin {

namespace {

// Only called once the library has loaded (a transfer or the multi handle exists).
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }

// Once per process: libcurl's global state, and SIGPIPE ignored so that a write to a peer that has
// gone away returns an error instead of killing the game (NOSIGNAL only covers curl's own use).
const CurlLibrary* PrepareProcess() {
  static const bool prepared = [] {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL) {
      signal(SIGPIPE, SIG_IGN);
    }
    if (const CurlLibrary* curl = CurlLibrary::Get()) curl->global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)prepared;
  return CurlLibrary::Get();
}

bool IsTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar); }

// A value holding a line break would smuggle extra header lines into the request.
bool IsHeaderValue(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

struct CurlHttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // curl reads the upload from here while the transfer runs
  std::string received;
  size_t maxReceived = 0;
  bool tooLarge = false;
  Callback callback;
  char error[CURL_ERROR_SIZE] = {};

  // Returning less than was given ends the transfer (CURLE_WRITE_ERROR).
  static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes > transfer.maxReceived - transfer.received.size()) {
      transfer.tooLarge = true;
      return 0;
    }
    transfer.received.append(data, bytes);
    return bytes;
  }

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) Curl().easy_cleanup(easy);
    Curl().slist_free_all(headers);
  }

  bool AddHeader(const std::string& line) {
    curl_slist* grown = Curl().slist_append(headers, line.c_str());
    if (!grown) return false;
    headers = grown;
    return true;
  }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options)
    : options_(std::move(options)), loading_(std::async(std::launch::async, PrepareProcess)) {}

void* CurlHttpClient::Multi() {
  if (loading_.valid()) {
    if (const CurlLibrary* curl = loading_.get()) multi_ = curl->multi_init();
  }
  return multi_;
}

CurlHttpClient::~CurlHttpClient() {
  // Taken out first: a callback's captures may call back into the client while being destroyed.
  auto transfers = std::move(transfers_);
  auto finished = std::move(finished_);
  transfers_.clear();
  finished_.clear();
  for (auto& [id, transfer] : transfers) Curl().multi_remove_handle(multi_, transfer->easy);
  transfers.clear();
  finished.clear();
  if (loading_.valid()) loading_.wait();
  if (multi_) Curl().multi_cleanup(multi_);
}

CurlHttpClient& CurlHttpClient::Install(Runtime& runtime) { return Install(runtime, Options{}); }

CurlHttpClient& CurlHttpClient::Install(Runtime& runtime, Options options) {
  return runtime.Install<HttpClient>(std::make_unique<CurlHttpClient>(std::move(options)));
}

HttpClient::RequestId CurlHttpClient::Send(HttpRequest request, Callback callback) {
  const RequestId id = nextId_++;
  if (!Multi()) {
    Fail(id, std::move(callback), "HTTP client unavailable");
    return id;
  }
  if (!IsToken(request.method)) {
    Fail(id, std::move(callback), "invalid HTTP method");
    return id;
  }
  for (const auto& [name, value] : request.headers) {
    if (!IsToken(name) || !IsHeaderValue(value)) {
      Fail(id, std::move(callback), "invalid HTTP header");
      return id;
    }
  }

  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->body = std::move(request.body);
  transfer->maxReceived = options_.maxReplyBytes;
  transfer->easy = Curl().easy_init();
  CURL* easy = transfer->easy;
  if (!easy) {
    Fail(id, std::move(callback), "could not start the HTTP request");
    return id;
  }

  bool headersOk = true;
  for (const auto& [name, value] : request.headers) {
    // "Name;" is curl's way to send a header with an empty value; "Name:" would remove it.
    headersOk &= transfer->AddHeader(value.empty() ? name + ";" : name + ": " + value);
  }
  // None of curl's own defaults: no Accept: */*, no Expect: 100-continue (a round trip of delay
  // on large bodies), no form Content-Type on a body. "Name:" only drops curl's header; one the
  // caller gave above still goes out.
  for (const char* name : {"Accept:", "Expect:", "Content-Type:"}) headersOk &= transfer->AddHeader(name);
  if (!headersOk) {
    Fail(id, std::move(callback), "could not start the HTTP request");
    return id;
  }

  Curl().easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
  Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
  if (request.timeoutMs) {
    // Zero means "no limit" to curl; to the caller it means the time is already up.
    Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, *request.timeoutMs)));
  }
  Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caInfoPath.empty()) Curl().easy_setopt(easy, CURLOPT_CAINFO, options_.caInfoPath.c_str());
  // The CA cache of the multi handle (CURLOPT_CA_CACHE_TIMEOUT, 24 h by default) stays on: parsing
  // the bundle for every connection costs tens of milliseconds.
  Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
  Curl().easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // A length announced past the limit ends the exchange before its body comes.
  Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxReplyBytes));
  Curl().easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

  if (request.method == "GET") {
    Curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (request.method == "HEAD") {
    Curl().easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    if (request.method != "POST") Curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "POST" || !transfer->body.empty()) {
      Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
      Curl().easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
    }
  }

  if (Curl().multi_add_handle(multi_, easy) != CURLM_OK) {
    Fail(id, std::move(callback), "could not start the HTTP request");
    return id;
  }
  transfer->callback = std::move(callback);
  transfers_.emplace(id, std::move(transfer));
  // One step now puts the request on the wire (on a reused connection, the whole request), so
  // the server works on it while the frame that sent it is still drawing; the answer is taken
  // in, and its callback run, by a later Poll as always.
  int running = 0;
  Curl().multi_perform(multi_, &running);
  return id;
}

void CurlHttpClient::Fail(RequestId id, Callback callback, std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  finished_.push_back(Finished{nextOrder_++, id, std::move(callback), std::move(response)});
}

void CurlHttpClient::Cancel(RequestId id) {
  if (auto node = transfers_.extract(id)) {
    Curl().multi_remove_handle(multi_, node.mapped()->easy);
    return;  // the node, and the callback with it, is destroyed out of the map
  }
  auto it = std::find_if(finished_.begin(), finished_.end(), [id](const Finished& f) { return f.id == id; });
  if (it != finished_.end()) {
    Finished dropped = std::move(*it);
    finished_.erase(it);
  }
}

void CurlHttpClient::Poll() {
  if (!transfers_.empty()) {
    int running = 0;
    Curl().multi_perform(multi_, &running);
    CollectFinished();
  }
  RunFinished();
}

void CurlHttpClient::CollectFinished() {
  int queued = 0;
  while (CURLMsg* message = Curl().multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message is gone once its handle is removed: read it first.
    const CURLcode code = message->data.result;
    CURL* easy = message->easy_handle;
    Transfer* raw = nullptr;
    Curl().easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
    auto node = transfers_.extract(raw->id);
    assert(node && "finished transfer not in the map");
    Curl().multi_remove_handle(multi_, easy);
    Transfer& transfer = *node.mapped();

    HttpResponse response;
    if (code != CURLE_OK) {
      response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
      response.error = transfer.error[0] != '\0' ? transfer.error : Curl().easy_strerror(code);
      if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the reply is larger than " + std::to_string(options_.maxReplyBytes) + " bytes";
      }
    } else {
      long status = 0;
      Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      response.status = static_cast<int>(status);
      response.body = std::move(transfer.received);
      if (status >= 400) {
        response.error = "HTTP " + std::to_string(status);
      } else {
        response.ok = true;
      }
    }
    finished_.push_back(Finished{nextOrder_++, transfer.id, std::move(transfer.callback), std::move(response)});
  }
}

void CurlHttpClient::RunFinished() {
  // Only what had ended when this run began: a callback's own new requests wait for a later Poll.
  // Each entry leaves the queue before its callback runs, so a throwing callback loses no other.
  const uint64_t last = nextOrder_ - 1;
  while (!finished_.empty() && finished_.front().order <= last) {
    Finished next = std::move(finished_.front());
    finished_.pop_front();
    if (next.callback) next.callback(std::move(next.response));
  }
}

size_t CurlHttpClient::InFlight() const { return transfers_.size() + finished_.size(); }

}  // namespace glorvin
