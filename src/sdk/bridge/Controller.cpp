/*
 * Turns the SDK's queued text messages into calls of the callbacks stored in the controller, and
 * passes outgoing calls to the SDK. Incoming messages wait in messages_ until the frame stage runs
 * DispatchPending; Deliver then finds the operation by name, and that operation checks its slot,
 * parses the text if needed and goes through Invoke. Outgoing calls skip the queue and go straight
 * to sdk_, so an answer that arrives as a message is seen at a later dispatch and not when the
 * call returns.
 */
#include "sdk/bridge/Controller.h"

#include <exception>
#include <unordered_map>
#include <utility>

#include "base/Log.h"
#include "base/Runtime.h"
#include "wire/Record.h"

namespace glorvin {

namespace {

// Calls a copy, so a callback may replace its own slot (a new request from inside an answer).
template <class F, class... A>
void Invoke(const F& slot, A&&... args) {
  // Calling an empty std::function throws std::bad_function_call, so an unfilled slot has to be
  // caught here.
  if (!slot) return;
  // Assigning to a slot destroys the function it held; without the copy, the captures of a
  // callback still running would vanish under it.
  F call = slot;
  call(std::forward<A>(args)...);
}

using Operation = void (Controller::*)(const std::string&);

// Maps a message name to its operation. The keys are views of string literals, which live as long
// as the program, so the map never holds a dangling name. Every operation must have the signature
// of Operation, which is why even those that need no text take a string. A new message needs both
// a declared operation and a row here.
const std::unordered_map<std::string_view, Operation>& Operations() {
  // Built on the first call and shared by later ones; the language guarantees that this
  // initialization happens once even if threads race for it.
  static const std::unordered_map<std::string_view, Operation> table = {
      {"InterstitialShow", &Controller::InterstitialShow},
      {"InterstitialFail", &Controller::InterstitialFail},
      {"InterstitialHide", &Controller::InterstitialHide},
      {"RewardVideoPreloadSuccess", &Controller::RewardVideoPreloadSuccess},
      {"RewardVideoShow", &Controller::RewardVideoShow},
      {"RewardVideoFail", &Controller::RewardVideoFail},
      {"RewardVideoHide", &Controller::RewardVideoHide},
      {"RewardVideoReward", &Controller::RewardVideoReward},
      {"NativeShow", &Controller::NativeShow},
      {"NativeShowFailure", &Controller::NativeShowFailure},
      {"BannerShow", &Controller::BannerShow},
      {"BannerShowFailure", &Controller::BannerShowFailure},
      {"OfferWallShow", &Controller::OfferWallShow},
      {"OfferWallShowFail", &Controller::OfferWallShowFail},
      {"OfferWallHide", &Controller::OfferWallHide},
      {"App", &Controller::App},
      {"RewardTrackSuccess", &Controller::RewardTrackSuccess},
      {"RewardTrackFailure", &Controller::RewardTrackFailure},
      {"CheckBalanceSuccess", &Controller::CheckBalanceSuccess},
      {"CheckBalanceFailure", &Controller::CheckBalanceFailure},
      {"WithdrawSuccess", &Controller::WithdrawSuccess},
      {"LoadScratchSuccess", &Controller::LoadScratchSuccess},
      {"UnLockScratchSuccess", &Controller::UnLockScratchSuccess},
      {"ScratchTrackSuccess", &Controller::ScratchTrackSuccess},
      {"ScratchDoubleTrackSuccess", &Controller::ScratchDoubleTrackSuccess},
      {"LoadScratchFailure", &Controller::LoadScratchFailure},
      {"UnLockScratchFailure", &Controller::UnLockScratchFailure},
      {"ScratchTrackFailure", &Controller::ScratchTrackFailure},
      {"ScratchDoubleTrackFailure", &Controller::ScratchDoubleTrackFailure},
      {"LoginSuccess", &Controller::LoginSuccess},
      {"LoginFailure", &Controller::LoginFailure},
      {"RateSuccess", &Controller::RateSuccess},
      {"TargetSuccess", &Controller::TargetSuccess},
      {"LoginInfo", &Controller::LoginInfo},
      {"ChannelInfo", &Controller::ChannelInfo},
      {"TurntableCallback", &Controller::TurntableCallback},
      {"SigInCallback", &Controller::SigInCallback},
      {"TrackTimerRewardCallback", &Controller::TrackTimerRewardCallback},
      {"TrackRandomRewardSuccess", &Controller::TrackRandomRewardSuccess},
      {"StartTimerRewardCallback", &Controller::StartTimerRewardCallback},
      {"StartRandomRewardCallback", &Controller::StartRandomRewardCallback},
      {"MSSuccess", &Controller::MSSuccess},
      {"MSFailure", &Controller::MSFailure},
      {"TurntableConfig", &Controller::TurntableConfig},
      {"TrackTurntableSuccess", &Controller::TrackTurntableSuccess},
      {"TrackTurntableFailure", &Controller::TrackTurntableFailure},
      {"SignInConfig", &Controller::SignInConfig},
      {"TrackSignInSuccess", &Controller::TrackSignInSuccess},
      {"TrackSignInFailure", &Controller::TrackSignInFailure},
      {"BusinessDataCallback", &Controller::BusinessDataCallback},
  };
  return table;
}

}  // namespace

// The log is fetched as a reference and must exist, while the SDK is a pointer that may be null.
// All members, messages_ included, are constructed before the body runs, so the queue is ready
// when Bind receives it.
Controller::Controller(Runtime& runtime) : log_(runtime.Get<Log>()), sdk_(runtime.Find<NativeSdk>()) {
  if (sdk_) sdk_->Bind(messages_);
  // The lambda captures this and must not run once the controller is gone. frameWork_ is declared
  // last, so it is destroyed before the queue the lambda reads. The stage is hooked up with or
  // without an SDK.
  frameWork_ = runtime.OnFrame(FrameStage::Sdk, [this] { DispatchPending(); });
}

Controller::~Controller() = default;

// Asks the current runtime each time and caches nothing, so the result follows whichever runtime
// is current.
Controller& Controller::Instance() { return Runtime::Current().Get<Controller>(); }

// Without an SDK nothing is logged and no failure slot is called; a caller that owes its listener
// an answer has to check HasSdk itself.
void Controller::CallSdk(const std::string& method, const NativeArgs& args) {
  if (sdk_) sdk_->Call(method, args);
}

// The fallback stands in only for a missing SDK. With fallback true and an SDK that answers false,
// the result is false.
bool Controller::CallSdkBool(const std::string& method, const NativeArgs& args, bool fallback) {
  return sdk_ ? sdk_->CallBool(method, args) : fallback;
}

int32_t Controller::CallSdkInt(const std::string& method, const NativeArgs& args, int32_t fallback) {
  return sdk_ ? sdk_->CallInt(method, args) : fallback;
}

// Works through one batch taken from the queue, in the order TakeAll gives it. The try block sits
// inside the loop, so an exception ends only the message that raised it.
void Controller::DispatchPending() {
  for (const SdkMessage& message : messages_.TakeAll()) {
    // One faulty callback must not cost the answers queued behind it.
    try {
      // Logged only when the name is not in the table. A known message whose slot is empty counts
      // as delivered and leaves no trace.
      if (!Deliver(message)) log_.Debug("Controller: no operation for the SDK message " + message.name);
    } catch (const std::exception& e) {
      log_.Error("Controller." + message.name + ": " + e.what());
    } catch (...) {
      // Catches thrown values that do not derive from std::exception and so have no text to log.
      log_.Error("Controller." + message.name + ": unknown failure");
    }
  }
}

// The name must match a table key exactly, including case. Exceptions from the operation or its
// callback pass through to the caller; DispatchPending catches them, a direct caller has to do so
// itself.
bool Controller::Deliver(const SdkMessage& message) {
  const auto& table = Operations();
  const auto found = table.find(message.name);
  if (found == table.end()) return false;
  (this->*(found->second))(message.argument);
  // True means an operation ran, not that a callback was reached: the slot may have been empty or
  // the text unreadable.
  return true;
}

// Parses the text into a T and returns nothing on failure, after logging the error under the
// message name, so callers only test the result. Being defined in this source file, the template
// can be used only from here.
template <class T>
std::optional<T> Controller::Read(std::string_view message, const std::string& json) {
  Result<T> parsed = ParseRecord<T>(json);
  if (!parsed) {
    log_.Error("Controller." + std::string(message) + ": cannot read the SDK's answer: " + parsed.ErrorText());
    return std::nullopt;
  }
  // The parsed result is not used again, so its record is moved out.
  return std::move(parsed).Value();
}

// ---- advertising ----

void Controller::InterstitialShow(const std::string& placement) { Invoke(insDidShow, placement); }
void Controller::InterstitialFail(const std::string& placement) { Invoke(insDidFail, placement); }
void Controller::InterstitialHide(const std::string& placement) { Invoke(insDidHide, placement); }

void Controller::RewardVideoPreloadSuccess(const std::string& text) { Invoke(videoDidReceive, text); }
void Controller::RewardVideoShow(const std::string& placement) { Invoke(videoDidShow, placement); }
void Controller::RewardVideoFail(const std::string& placement) { Invoke(videoDidFail, placement); }
void Controller::RewardVideoHide(const std::string& placement) { Invoke(videoDidHide, placement); }
// Reward and hide are separate messages with separate slots, and nothing here links them. A
// listener must not conclude from a hide that the reward was or was not earned.
void Controller::RewardVideoReward(const std::string& placement) { Invoke(videoDidReward, placement); }

// One slot serves all native units, so a listener dealing with several tells them apart by the
// unit id.
void Controller::NativeShow(const std::string& unitId) { Invoke(nativeDidShow, unitId); }
void Controller::NativeShowFailure(const std::string& unitId) { Invoke(nativeDidFail, unitId); }

void Controller::BannerShow(const std::string& unitId) { Invoke(bannerDidShow, unitId); }
void Controller::BannerShowFailure(const std::string& unitId) { Invoke(bannerDidFail, unitId); }

void Controller::OfferWallShow(const std::string& placement) { Invoke(offerWallDidShow, placement); }
void Controller::OfferWallShowFail(const std::string& placement) { Invoke(offerWallDidFail, placement); }
void Controller::OfferWallHide(const std::string& placement) { Invoke(offerWallDidHide, placement); }

void Controller::App(const std::string& foregroundCode) { Invoke(didAppStatus, foregroundCode); }

// ---- money ----

void Controller::RewardTrackSuccess(const std::string& text) { Invoke(rewardTrackSuccess, text); }
void Controller::RewardTrackFailure(const std::string& text) { Invoke(rewardTrackFailure, text); }
// The balance stays text as received. No number is parsed here, so a listener that calculates with
// it must cope with text that is not a number.
void Controller::CheckBalanceSuccess(const std::string& text) { Invoke(checkBalanceSuccess, text); }
void Controller::CheckBalanceFailure(const std::string& text) { Invoke(checkBalanceFailure, text); }
void Controller::WithdrawSuccess(const std::string& text) { Invoke(withdrawSuccess, text); }

// ---- scratch data ----

void Controller::ScratchSuccessMessage(std::string_view message, const std::string& json,
                                       const CommonDelegate::ScratchSuccess& slot) {
  // Returning before the parse saves the work and also keeps an unreadable answer that nobody
  // waits for out of the error log.
  if (!slot) return;
  const auto data = Read<ScratchData>(message, json);
  if (!data) return;
  // card[0] below needs at least one card. An answer without one is logged and calls neither the
  // success nor the failure slot.
  if (data->card.empty()) {
    log_.Error("Controller." + std::string(message) + ": the answer carries no card");
    return;
  }
  // Only the first card is passed on; with three cards in the answer, the second and third are
  // ignored.
  Invoke(slot, data->cardNum, data->remainCardNum, data->extraNum, data->remainExtraNum, data->updateTime,
         data->card[0]);
}

void Controller::ScratchTrackMessage(std::string_view message, const std::string& json,
                                     const CommonDelegate::ScratchTrackSuccess& slot) {
  if (!slot) return;
  const auto data = Read<ScratchData>(message, json);
  if (!data) return;
  // The callback takes the current and the next card, so two are required: one card is logged and
  // dropped, while of three the first two are used.
  if (data->card.size() < 2) {
    log_.Error("Controller." + std::string(message) + ": the answer carries fewer than two cards");
    return;
  }
  // The order of the integers matters, since all seven have the same type and the compiler would
  // accept a swap. card[0] goes out as current and card[1] as next.
  Invoke(slot, data->cardNum, data->remainCardNum, data->extraNum, data->remainExtraNum, data->amountCoins,
         data->rewardCoins, data->updateTime, data->card[0], data->card[1]);
}

// Loading and unlocking share one handler; the name passed along lets the log show which of the
// two messages failed.
void Controller::LoadScratchSuccess(const std::string& json) {
  ScratchSuccessMessage("LoadScratchSuccess", json, loadScratchSuccess);
}
void Controller::UnLockScratchSuccess(const std::string& json) {
  ScratchSuccessMessage("UnLockScratchSuccess", json, unLockScratchSuccess);
}
void Controller::ScratchTrackSuccess(const std::string& json) {
  ScratchTrackMessage("ScratchTrackSuccess", json, scratchTrackSuccess);
}
void Controller::ScratchDoubleTrackSuccess(const std::string& json) {
  ScratchTrackMessage("ScratchDoubleTrackSuccess", json, scratchDoubleTrackSuccess);
}
// The four scratch failures carry no reason to the listener: the text is dropped because
// ScratchFailure takes no arguments.
void Controller::LoadScratchFailure(const std::string&) { Invoke(loadScratchFailure); }
void Controller::UnLockScratchFailure(const std::string&) { Invoke(unLockScratchFailure); }
void Controller::ScratchTrackFailure(const std::string&) { Invoke(scratchTrackFailure); }
void Controller::ScratchDoubleTrackFailure(const std::string&) { Invoke(scratchDoubleTrackFailure); }

// ---- user ----

void Controller::LoginSuccess(const std::string& json) {
  if (!loginSuccess) return;
  if (const auto data = Read<LoginCallbackData>("LoginSuccess", json)) Invoke(loginSuccess, data->userId, data->token);
}
void Controller::LoginFailure(const std::string& code) { Invoke(loginFailure, code); }

void Controller::RateSuccess(const std::string& json) {
  if (!rateSuccess) return;
  // Unreadable JSON ends here with the logged error; there is no failure slot for the rate.
  if (const auto data = Read<RateCallbackData>("RateSuccess", json)) {
    Invoke(rateSuccess, data->symbol, data->currency, data->rate);
  }
}

// Only the exact text "1" means a target user; "0", "true" or an empty text all give false.
void Controller::TargetSuccess(const std::string& text) { Invoke(targetSuccess, text == "1"); }
// Unlike LoginSuccess, the JSON goes out unparsed, so reading it is up to the listener.
void Controller::LoginInfo(const std::string& json) { Invoke(loginInfo, json); }
void Controller::ChannelInfo(const std::string& channel) { Invoke(channelInfo, channel); }

// ---- tasks ----

void Controller::TrackCallbackMessage(std::string_view message, const std::string& json,
                                      const std::function<void(int32_t, int32_t)>& slot) {
  // Serves four messages whose slot aliases are all this same function type, so the member itself
  // is bound by reference. A record with amountCoins 50 and rewardCoins 10 calls the slot with
  // (50, 10).
  if (!slot) return;
  if (const auto data = Read<TrackCallbackData>(message, json)) Invoke(slot, data->amountCoins, data->rewardCoins);
}

void Controller::TurntableCallback(const std::string& json) {
  TrackCallbackMessage("TurntableCallback", json, turntableCallback);
}
void Controller::SigInCallback(const std::string& json) { TrackCallbackMessage("SigInCallback", json, sigInCallback); }
void Controller::TrackTimerRewardCallback(const std::string& json) {
  TrackCallbackMessage("TrackTimerRewardCallback", json, trackTimerRewardCallback);
}
void Controller::TrackRandomRewardSuccess(const std::string& json) {
  TrackCallbackMessage("TrackRandomRewardSuccess", json, trackRandomRewardSuccess);
}

void Controller::StartTimerRewardCallback(const std::string& json) {
  if (!startTimerRewardCallback) return;
  if (const auto data = Read<TimerCallbackData>("StartTimerRewardCallback", json)) {
    Invoke(startTimerRewardCallback, data->isCanReceive, data->isTrack, data->countDown);
  }
}

// The coin map's encoding was never fixed with the SDK, and nothing asks for it: it goes out empty.
void Controller::StartRandomRewardCallback(const std::string&) {
  Invoke(startRandomRewardCallback, std::map<std::string, std::string>{});
}

// ---- strategy ----

void Controller::MSSuccess(const std::string& document) { Invoke(mStrategySuccess, document); }
// Both strategy texts go out unparsed. An empty document still counts as success, unlike the empty
// answers in the configuration operations below.
void Controller::MSFailure(const std::string& error) { Invoke(mStrategyFailure, error); }

// ---- configuration ----

void Controller::TurntableConfig(const std::string& json) {
  // An empty text is how this message reports failure. It is tested before the success slot, so
  // the failure callback is called even if no success callback is set. Text that is present but
  // unreadable is only logged.
  if (json.empty()) {
    Invoke(turntableConfigFailure);
    return;
  }
  if (!turntableConfigSuccess) return;
  // The qualified name is needed: inside the class, plain TurntableConfig means this operation and
  // not the record.
  if (const auto data = Read<glorvin::TurntableConfig>("TurntableConfig", json)) Invoke(turntableConfigSuccess, *data);
}

void Controller::TrackTurntableSuccess(const std::string& json) {
  if (json.empty()) {
    // An empty answer brings no reason, so the failure callback gets an empty error;
    // TrackTurntableFailure passes the SDK's own text.
    Invoke(trackTurntableFailure, std::string());
    return;
  }
  if (!trackTurntableSuccess) return;
  if (const auto data = Read<TrackTurntable>("TrackTurntableSuccess", json)) Invoke(trackTurntableSuccess, *data);
}

void Controller::TrackTurntableFailure(const std::string& error) { Invoke(trackTurntableFailure, error); }

void Controller::SignInConfig(const std::string& json) {
  if (json.empty()) {
    Invoke(signInConfigFailure);
    return;
  }
  if (!signInConfigSuccess) return;
  if (const auto data = Read<glorvin::SignInConfig>("SignInConfig", json)) Invoke(signInConfigSuccess, *data);
}

void Controller::TrackSignInSuccess(const std::string& json) {
  if (json.empty()) {
    // The failure slot is reached in two ways, by an empty answer here and by the separate
    // TrackSignInFailure message.
    Invoke(trackSignInFailure);
    return;
  }
  if (!trackSignInSuccess) return;
  // Hands over the whole record, where TrackCallbackMessage splits the same type into two
  // integers.
  if (const auto data = Read<TrackCallbackData>("TrackSignInSuccess", json)) Invoke(trackSignInSuccess, *data);
}

void Controller::TrackSignInFailure(const std::string&) { Invoke(trackSignInFailure); }

void Controller::BusinessDataCallback(const std::string& json) {
  // Only emptiness is checked. Any other text, even malformed JSON, goes to the success callback,
  // which must validate it.
  if (json.empty()) {
    Invoke(businessDataFailure);
  } else {
    Invoke(businessDataSuccess, json);
  }
}

}  // namespace glorvin
