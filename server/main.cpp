// glorvin-server's entry: runs until SIGINT or SIGTERM.

#include <signal.h>

#include <cstdlib>
#include <iostream>

#include "server/ServerCommandLine.h"

int main(int argc, char** argv) {
  // Blocked before any thread starts, so only the wait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::vector<std::string> args(argv + 1, argv + argc);
  return glorvin::server::ServerCommandLine::Run(
      args, std::cout, std::cerr, [](const char* name) { return std::getenv(name); },
      [&stopSignals](glorvin::server::GlorvinServer&) {
        int received = 0;
        sigwait(&stopSignals, &received);
      });
}
