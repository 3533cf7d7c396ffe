#include "economy/RemoteArchiveManager.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "economy/BusyEvents.h"
#include "net/NetworkManager.h"
#include "platform/AppEvents.h"
#include "sdk/Kiv.h"
#include "wire/Record.h"
#include "wire/ReplyDecoder.h"

namespace glorvin {

RemoteArchiveManager::RemoteArchiveManager(Runtime& runtime) : runtime_(runtime) {
  remoteArchive = Create();
  returnConnection_ = runtime.Get<AppEvents>().onReturn.Connect([this] { OnReturn(); });
}

RemoteArchiveManager::~RemoteArchiveManager() = default;

RemoteArchiveManager& RemoteArchiveManager::Instance() { return Runtime::Current().Get<RemoteArchiveManager>(); }

RemoteArchive RemoteArchiveManager::Create() const {
  RemoteArchive archive;
  archive.date = runtime_.Get<AppConfig>().DateText();
  return archive;
}

void RemoteArchiveManager::SetArchiveStr(std::string_view str) {
  if (str.empty()) {
    remoteArchive = Create();
    return;
  }
  Result<RemoteArchive> parsed = DecodeReply<RemoteArchive>(str);
  if (!parsed) {
    // The server's copy is only a mirror: an unreadable one starts the day afresh.
    runtime_.Get<Log>().Error("Progress archive from the server rejected: " + parsed.ErrorText());
    remoteArchive = Create();
    return;
  }
  remoteArchive = std::move(*parsed);
  if (remoteArchive.date != runtime_.Get<AppConfig>().DateText()) Refresh();
}

RemoteArchive& RemoteArchiveManager::Refresh() {
  RemoteArchive fresh = Create();
  fresh.times_withdraw = remoteArchive.times_withdraw;
  fresh.times_withdraw_cash = remoteArchive.times_withdraw_cash;
  remoteArchive = std::move(fresh);
  return remoteArchive;
}

std::string RemoteArchiveManager::GetArchiveStr() {
  remoteArchive.date = runtime_.Get<AppConfig>().DateText();
  return ToJsonText(remoteArchive);
}

void RemoteArchiveManager::OnReturn() {
  if (!Kiv::isInitialized()) return;
  Runtime& runtime = runtime_;
  runtime.Get<BusyEvents>().onBusyStarted.Emit();
  runtime.Get<NetworkManager>().FetchNow(
      [&runtime](bool, const std::string&, int64_t) { runtime.Get<BusyEvents>().onBusyEnded.Emit(); });
}

}  // namespace glorvin
