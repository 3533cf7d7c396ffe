#pragma once
// Connects the server layer's seams (net/NetSeams.h) to the SDK: analytics, the advertisement
// counts and preloads the game server asks for, and the offer wall's user id. The app calls it
// once when it builds the runtime; the SDK services are reached when a seam is first used.

namespace glorvin {

class Runtime;

void ConnectSdkToNet(Runtime& runtime);

}  // namespace glorvin
