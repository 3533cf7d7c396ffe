#pragma once
// The server mirror of the day's counters (RemoteArchive). It is loaded from the login reply,
// reset when its day is not today and at every day roll-over (the withdrawal counts are kept),
// and sent as JSON text with every balance change, stamped with the current day text.
//
// On return from the background, when the SDK is running, the server clock is read again
// (FetchNow) while the economy is busy (BusyEvents).

#include <string>
#include <string_view>

#include "base/Signal.h"
#include "economy/RemoteArchive.h"

namespace glorvin {

class Runtime;

class RemoteArchiveManager {
 public:
  explicit RemoteArchiveManager(Runtime& runtime);
  ~RemoteArchiveManager();
  RemoteArchiveManager(const RemoteArchiveManager&) = delete;
  RemoteArchiveManager& operator=(const RemoteArchiveManager&) = delete;
  static RemoteArchiveManager& Instance();

  RemoteArchive remoteArchive;

  // The archive text of the login reply. Empty or unreadable: a new archive; another day's: reset.
  void SetArchiveStr(std::string_view str);
  // A new archive for the current day.
  RemoteArchive Create() const;
  // Replaces the archive with a new one that keeps the withdrawal counts; returns it.
  RemoteArchive& Refresh();
  // The archive as JSON text, its date stamped with the current day text.
  std::string GetArchiveStr();

 private:
  void OnReturn();

  Runtime& runtime_;
  Connection returnConnection_;
};

}  // namespace glorvin
