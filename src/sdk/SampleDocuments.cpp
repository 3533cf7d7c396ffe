#include "sdk/SampleDocuments.h"

#include <cassert>

#include "wire/Json.h"

namespace glorvin::sample_documents {

namespace {

// Compact, in the file's member order, as the native side would send it.
std::string Document(const char* name) {
  static const Json documents = ParseJson(DocumentsText()).value_or(Json::object());
  const auto found = documents.find(name);
  assert(found != documents.end() && "a sample document is missing from assets/sdk/samples.json");
  return found != documents.end() ? DumpJson(*found) : "{}";
}

}  // namespace

std::string LoadScratch() { return Document("LoadScratch"); }
std::string UnLockScratch() { return Document("UnLockScratch"); }
std::string ScratchTrack() { return Document("ScratchTrack"); }
std::string TurntableConfig() { return Document("TurntableConfig"); }
std::string TrackTurntable() { return Document("TrackTurntable"); }
std::string SignInConfig() { return Document("SignInConfig"); }
std::string TrackSignIn() { return Document("TrackSignIn"); }
std::string BusinessData() { return Document("BusinessData"); }

}  // namespace glorvin::sample_documents
