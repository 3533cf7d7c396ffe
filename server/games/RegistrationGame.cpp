/*
 * Shows the registration award and pays it out once. Start() reports whether it was taken and pays
 * nothing; Finished() refuses a visitor who carries the taken mark, and otherwise pays, sets the
 * mark and replies.
 */
#include "server/games/RegistrationGame.h"

namespace glorvin::server {

GameServerRegister RegistrationGame::State(bool taken) const {
  GameServerRegister state;
  state.award = rules_.Award(rules_.plan().registration, "register");
  state.taked = taken;
  return state;
}

Outcome RegistrationGame::Start() {
  GameServerData data = rules_.NewData();
  data.extensions.emplace().GameRegister = State(rules_.visitor().registrationTakenMs.has_value());
  return rules_.Reply(std::move(data));
}

Outcome RegistrationGame::Finished() {
  if (rules_.visitor().registrationTakenMs) {
    return Outcome::Fail(reply_code::ALREADY_TAKEN, "the registration award was taken");
  }
  // True is passed outright, as this state is sent only after the steps below succeed.
  GameServerRegister state = State(true);
  // Paying comes before marking, so a refusal at the maximum balance leaves the award to be taken
  // later.
  if (std::optional<Outcome> refused = rules_.Pay(state.award, "register")) return *refused;
  Accounts(rules_.context()).MarkRegistrationTaken(rules_.visitor());
  GameServerData data = rules_.NewData();
  data.awards.push_back(state.award);
  data.ads->actual.natives = rules_.plan().nativeOnReward;
  data.extensions.emplace().GameRegister = std::move(state);
  return rules_.Reply(std::move(data));
}

}  // namespace glorvin::server
