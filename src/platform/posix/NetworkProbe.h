#pragma once
// Whether the desktop can reach the game's servers at all: servers on this machine (the embedded
// local server) always can; others need a network interface that is up, is not the loopback and
// has an address. A cheap look at the interfaces, not a request: a reachable interface does not
// promise an answering server, which the requests themselves find out.

#include <string>
#include <vector>

#include "platform/Application.h"

namespace glorvin {

// True for a URL whose host is "localhost" or a loopback address (127.0.0.0/8, ::1).
bool IsLoopbackUrl(const std::string& url);

// Reachability for servers at `urls` (an empty list counts as on this machine).
NetworkReachability ProbeReachability(const std::vector<std::string>& urls);

}  // namespace glorvin
