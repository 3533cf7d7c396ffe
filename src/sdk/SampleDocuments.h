#pragma once
// The fixed documents the scratch and configuration services answer with when the SDK is absent.
// They go through the controller's message operations like real answers, so the logic above the
// bridge runs unchanged off the device. They are read from assets/sdk/samples.json, compiled in.

#include <string>
#include <string_view>

namespace glorvin::sample_documents {

// ScratchData with one card, locked for the load, unlocked for the unlock.
std::string LoadScratch();
std::string UnLockScratch();
// ScratchData after a scratch: the scratched card and the next one.
std::string ScratchTrack();
std::string TurntableConfig();
std::string TrackTurntable();
std::string SignInConfig();
std::string TrackSignIn();
std::string BusinessData();

// The compiled-in file: one member per document, named as the function that answers with it.
std::string_view DocumentsText();

}  // namespace glorvin::sample_documents
