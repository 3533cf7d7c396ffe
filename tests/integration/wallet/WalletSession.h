#pragma once
// The whole client against a glorvin-server on a loopback port, wired as the app wires it
// (InstallGame), with the wallet reached the way a player reaches it: scripts through the
// headless runner (their admin steps go to this server), taps on the main screen's buttons. The
// server reads the client's manual clock and takes a plan of the test's; requests can be made to
// fail one by one; the form posts are kept; toasts, the host's links and clipboard, the sounds
// and (with a scripted SDK) the analytics events are recorded.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/MemorySettings.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/headless/SilentAudioDevice.h"
#include "platform/sdl/OffscreenTarget.h"
#include "sdk/ToastPresenter.h"
#include "server/GlorvinServer.h"
#include "support/TestRuntime.h"
#include "support/sdk/ScriptedSdk.h"

namespace glorvin {
class SettingView;
}

namespace glorvin::test {

// A plan whose offers are the built-in ones and whose daily limit is `dailyLimit`, and whose
// visitors start with `usd` cash and `coins` coins.
std::string WalletPlan(double usd, double coins, int dailyLimit = 3);

class WalletToasts final : public ToastPresenter {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// Forwards to libcurl, keeping the path and body of every request.
class KeepingHttpClient final : public HttpClient {
 public:
  struct Sent {
    std::string path;
    std::string body;
  };
  RequestId Send(HttpRequest request, Callback callback) override;
  void Cancel(RequestId id) override { inner.Cancel(id); }
  void Poll() override { inner.Poll(); }
  size_t InFlight() const override { return inner.InFlight(); }
  int CountOf(const std::string& path) const;
  // Answers to `path` wait until Release(): the request stays out for as long as a test wants.
  void Hold(const std::string& path) { held_ = path; }
  void Release();

  // Called with the path just before each request leaves.
  std::function<void(const std::string& path)> beforeSend;
  std::vector<Sent> sent;
  CurlHttpClient inner;

 private:
  std::string held_;
  std::vector<std::function<void()>> waiting_;
};

// The session's settings store, handed to each runtime in turn.
class KeptSettings final : public Settings {
 public:
  explicit KeptSettings(std::shared_ptr<MemorySettings> store) : kept(std::move(store)) {}
  int32_t GetInt(std::string_view key, int32_t fallback) override;
  float GetFloat(std::string_view key, float fallback) override;
  std::string GetString(std::string_view key, std::string_view fallback) override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  bool DeleteKey(std::string_view key) override;

  std::shared_ptr<MemorySettings> kept;
};

struct WalletOptions {
  std::string planText;
  bool withSdk = false;
  // The settings kept by the session, so that they outlive a Restart(); otherwise the runtime's.
  bool storedSettings = false;
  int width = 540;
  int height = 960;
};

class WalletSession : public ::testing::Test {
 protected:
  static constexpr const char* WITHDRAW_PATH = "/api/v1/withdrawals";
  static constexpr const char* ACCOUNT_PATH = "/api/v1/account";

  WalletSession();
  ~WalletSession() override;

  // The server, then the client up to the main screen with its first card.
  void Start(const WalletOptions& options = {});
  // The client shut down and started again against the same server.
  void Restart(const WalletOptions& options);
  // Runs a script (admin steps on this server); 0 when it ran to its end, its output in `output`.
  int Play(const std::string& script);
  // Frames until `done` or `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10);

  // The next request to `path` fails with HTTP `status`.
  void FailNext(const std::string& path, int status = 500);

  Runtime& runtime() { return rt->runtime(); }
  SettingView* Drawer();
  std::string Text(const std::string& path);
  bool Shown(const std::string& path);
  std::string Uid();
  double ServerBalance(const std::string& asset);
  std::string Admin(const std::vector<std::string>& command);
  std::vector<std::string> Toasts() const;
  std::vector<std::string> Events() const;
  // Starts of the main music, and whether the music player plays now.
  int MusicPlays() const;
  bool MusicPlaying() const;

  std::filesystem::path folder;
  std::atomic<int64_t> serverNowMs{0};
  std::unique_ptr<server::GlorvinServer> server;
  std::unique_ptr<TestRuntime> rt;
  std::unique_ptr<OffscreenTarget> screen;
  KeepingHttpClient* http = nullptr;
  SilentAudioDevice* audio = nullptr;
  ScriptedSdk* sdk = nullptr;
  WalletToasts* toasts = nullptr;
  std::string output;

 private:
  void StopClient();

  std::shared_ptr<MemorySettings> kept_;
  Connection clockFeed_;
  Connection httpPoll_;
};

}  // namespace glorvin::test
