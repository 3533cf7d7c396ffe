#pragma once
// Puts the SDK behind the server layer: its analytics and advertisement counts as the
// server layer's Analytics and AdInventory, its preloads and offer wall on the server layer's
// announcements. The app calls it once when it builds the runtime; calling it again does no harm.
// The SDK services are reached when first used.

namespace glorvin {

class Runtime;

void ConnectSdkToNet(Runtime& runtime);

}  // namespace glorvin
