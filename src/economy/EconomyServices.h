#pragma once
// Puts the economy in place in a runtime: the server mirror behind the balance changes' archive
// text, the game managers behind the gateway's rebuild, the interstitial gate. The app calls this
// when it builds the runtime, before the first strategy document can arrive.

namespace glorvin {

class Runtime;

void StartEconomy(Runtime& runtime);

}  // namespace glorvin
