// glorvin-sim: what a strategy document gives a player per day, game by game, computed exactly
// from its weights and progress rules and by playing simulated player-days through the game's own
// managers (see Command.h for the command line).

#include <iostream>
#include <string>
#include <vector>

#include "sim/Command.h"

int main(int argc, char** argv) {
  return glorvin::SimulatorCommand::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
