#pragma once
// The fixed documents the scratch and configuration services answer with when the SDK is absent.
// They go through the controller's message operations like real answers, so the logic above the
// bridge runs unchanged off the device.

#include <string>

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

}  // namespace glorvin::sample_documents
