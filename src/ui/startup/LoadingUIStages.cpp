// The stages of the start-up pipeline and the hand-over to the main screen.

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/Ref.h"
#include "base/Runtime.h"
#include "base/Signal.h"
#include "core/AppConfig.h"
#include "core/ErrorConst.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "economy/GameManager.h"
#include "economy/RemoteArchiveManager.h"
#include "economy/StrategyLoader.h"
#include "economy/TreasureManager.h"
#include "fx/SoundManager.h"
#include "net/ConfigNetworkManager.h"
#include "net/DataScript.h"
#include "net/DesktopDevice.h"
#include "net/GameNetworkManager.h"
#include "net/NetworkManager.h"
#include "scene/Node.h"
#include "scene/Template.h"
#include "sdk/Kiv.h"
#include "sdk/bridge/Controller.h"
#include "ui/ResourcesManager.h"
#include "ui/TemplateManager.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/UpdateView.h"
#include "ui/main/MainUI.h"
#include "ui/startup/LoadingUI.h"
#include "ui/startup/StartupEvents.h"

namespace glorvin {

namespace {

// The "Lazy" layer goes first under the canvas (it draws in a layer of its own, above the
// screens), and the reward view's template is read now so that its first opening is quick.
void PlaceLazyLayer(LoadingUI& view) {
  // Parented to this view's own parent, the layer becomes a sibling of the loading screen and so
  // outlives it. If the template gives no node the layer is left out, and start-up goes on.
  if (Node* lazy = TemplateManager::Instance().Instantiate(LoadingUI::LAZY_TEMPLATE, view.GetNode().Parent())) {
    lazy->SetSiblingIndex(0);
    lazy->SetActive(false);
    lazy->SetActive(true);
    lazy->SetName(LoadingUI::LAZY_NAME);
  }
  ResourcesManager::Instance().Load<Template>(LoadingUI::WIN_VIEW_TEMPLATE, true);
}

// Reports how the strategy request ended: "1" once the stage has resolved, "0" with the error text
// in `extras` when the request failed. LoadStrategy calls it only for outcomes that came through
// the SDK, and a visitor who is not a target user is reported with neither value.
void TrackStrategy(const std::string& value, const std::optional<TrackExtras>& extras) {
  Kiv::EventTracker().Track("get_new_strategy", "401", value, "", extras);
}

}  // namespace

// With `onlyRequest` the promise is already resolved when it is returned, and neither the lazy
// layer nor the reward template is touched. Otherwise the work is done at once, but the promise
// settles only at the end of the current frame.
Promise<void> LoadingUI::PrepareResources(bool onlyRequest) {
  Promise<void> done;
  if (onlyRequest) {
    UpdateLoadingProgress();
    done.Resolve();
    return done;
  }
  PlaceLazyLayer(*this);
  // The stage ends with the frame it began in (not a frame later), so that the requests start
  // while the loop waits for the next frame.
  auto endOfFrame = std::make_shared<Connection>();
  *endOfFrame = GetRuntime().OnFrame(FrameStage::EndOfFrame, [self = Ref<LoadingUI>(this), done, endOfFrame]() mutable {
    // The handler needs the connection that OnFrame returns only after the handler has been built,
    // hence the shared pointer filled in afterwards. Disconnecting makes it run once; left
    // connected, it would run at the end of later frames too and count the progress again.
    endOfFrame->Disconnect();
    if (LoadingUI* view = self.Get()) view->UpdateLoadingProgress();
    done.Resolve();
  });
  return done;
}

// Both sources of the login JSON, the SDK and the desktop's own description, feed the same `login`
// lambda, so the reply is handled in one place. The lambdas hold the runtime by reference, which
// must therefore outlive the pending request, while the view is held by a Ref and may be gone when
// the reply comes.
Promise<void> LoadingUI::LoginVisitor() {
  Promise<void> done;
  Runtime& runtime = GetRuntime();
  Kiv::EventTracker().Track("Open");
  const bool phone = runtime.Get<Controller>().HasSdk();
  Ref<LoadingUI> self(this);
  auto login = [self, done, phone, &runtime](const std::string& json) {
    runtime.Get<NetworkManager>().Login(
        json, [self, done, phone, &runtime](bool success, const std::string& msg,
                                            const std::optional<UserInfo>& info) mutable {
          // A reply that reports success but carries no user info counts as a failed login, since
          // everything below reads `info`.
          if (!success || !info) {
            done.Reject(CreateErrorStr(ErrorConst::ERROR_LOGIN, msg));
            return;
          }
          if (phone) runtime.Get<DataScript>().logged_in = true;
          AppConfig& app = runtime.Get<AppConfig>();
          app.userInfo = *info;
          // A server time that cannot be read costs only an error line; the login still succeeds.
          if (!app.ApplyLoginTime(info->now, info->createTime)) {
            runtime.Get<Log>().Error("Login reply: the server time \"" + info->now + "\" is not a date and time");
          }
          // The user info and the archive text are stored before the promise resolves, so whatever
          // waits for this stage finds both in place.
          runtime.Get<RemoteArchiveManager>().SetArchiveStr(info->extensions);
          done.Resolve();
          if (LoadingUI* view = self.Get()) view->UpdateLoadingProgress();
        });
  };
  if (phone) {
    Kiv::UserMgr().GetLoginInfo(login);
  } else {
    // No SDK supplies a device description: the desktop describes itself.
    login(DesktopDevice::LoginJson(runtime));
  }
  return done;
}

// Rejects with ERROR_ACCOUNT when the request fails or brings no list; the stored balances are
// then left as they were.
Promise<void> LoadingUI::LoadBalances() {
  Promise<void> done;
  Ref<LoadingUI> self(this);
  NetworkManager::Instance().FetchAccount(-1, [self, done](bool success, const std::string& msg,
                                                           const std::optional<std::vector<AssetsData>>& list) mutable {
    if (!success || !list) {
      done.Reject(CreateErrorStr(ErrorConst::ERROR_ACCOUNT, msg));
      return;
    }
    DataScript::Instance().RefreshBalance(*list);
    // Sent after RefreshBalance, so that listeners which read the balances see the new ones.
    EventCenter::TriggerEvent(EventConst::SLOT_NUM_CHANGE);
    done.Resolve();
    if (LoadingUI* view = self.Get()) view->UpdateLoadingProgress();
  });
  return done;
}

// Ends in one of three ways: rejected with an ERROR_STRATEGY string, rejected with the bare NTU
// text for a visitor who is not a target user, or resolved. The NTU text does not go through
// CreateErrorStr, so code that handles the rejection must expect both forms.
Promise<void> LoadingUI::LoadStrategy() {
  Promise<void> done;
  Ref<LoadingUI> self(this);
  StrategyLoader::LoadAtStartup(GetRuntime(), [self, done](const StrategyLoader::Outcome& outcome) mutable {
    if (!outcome.success) {
      if (outcome.viaSdk) TrackStrategy("0", TrackExtras{{"strategy_error", outcome.message}});
      done.Reject(CreateErrorStr(ErrorConst::ERROR_STRATEGY, outcome.message));
      return;
    }
    ConfigNetworkManager& strategies = ConfigNetworkManager::Instance();
    // The desktop build applies the device's target-user rule to the gateway's document too.
    const bool target = outcome.viaSdk ? outcome.targetUser : strategies.targetUser;
    if (!target) {
      done.Reject(std::string(NTU));
      return;
    }
    // The update prompt does not hold up start-up: the stage resolves right after opening it, and
    // also when the view could not be opened.
    if (strategies.updateStrategy && strategies.updateStrategy->isUpdate != 0) {
      if (UpdateView* update = UICanvas::Instance().GotoView<UpdateView>()) {
        // The first game opens after it; the prompt stays in front.
        update->SetOrderInLayer(UPDATE_PROMPT_ORDER);
        update->SetData(*strategies.updateStrategy);
      }
    }
    done.Resolve();
    if (LoadingUI* view = self.Get()) view->UpdateLoadingProgress();
    if (outcome.viaSdk) TrackStrategy("1", std::nullopt);
  });
  return done;
}

// Unlike the sign-in and box stages, this one never rejects. A failed or incomplete reply leaves
// `gameServerRegister` untouched, and EnterMain takes an empty one as a visitor with no
// registration card to receive.
Promise<void> LoadingUI::LoadRegistration() {
  Promise<void> done;
  Ref<LoadingUI> self(this);
  GameNetworkManager::Instance().FetchGameInfo(
      GameNetworkManager::GAME_CODE_REGISTER,
      [self, done](bool success, int32_t, const std::string&, const std::optional<GameServerData>& data) mutable {
        if (success && data && data->extensions && data->extensions->GameRegister) {
          DataScript::Instance().gameServerRegister = data->extensions->GameRegister;
        }
        done.Resolve();
        if (LoadingUI* view = self.Get()) view->UpdateLoadingProgress();
      });
  return done;
}

Promise<void> LoadingUI::LoadSignin() {
  Promise<void> done;
  Ref<LoadingUI> self(this);
  GameNetworkManager::Instance().FetchGameInfo(
      GameNetworkManager::GAME_CODE_SIGNIN,
      [self, done](bool success, int32_t, const std::string& msg, const std::optional<GameServerData>& data) mutable {
        if (!success || !data) {
          done.Reject(CreateErrorStr(ErrorConst::ERROR_SIGN, msg));
          return;
        }
        // A reply without extensions is still a success: it clears the stored sign-in data instead
        // of leaving an older value there.
        DataScript::Instance().gameServerSingin =
            data->extensions ? data->extensions->GameSignin : std::optional<GameServerSingin>();
        done.Resolve();
        if (LoadingUI* view = self.Get()) view->UpdateLoadingProgress();
      });
  return done;
}

// Keeps the whole reply, which EnterMain later passes to TreasureManager, so this stage has to
// finish before the main screen takes over.
Promise<void> LoadingUI::LoadBox() {
  Promise<void> done;
  Ref<LoadingUI> self(this);
  GameNetworkManager::Instance().FetchGameInfo(
      GameNetworkManager::GAME_CODE_BOX,
      [self, done](bool success, int32_t, const std::string& msg, const std::optional<GameServerData>& data) mutable {
        if (!success || !data) {
          done.Reject(CreateErrorStr(ErrorConst::ERROR_BOX, msg));
          return;
        }
        DataScript::Instance().boxServerData = *data;
        done.Resolve();
        if (LoadingUI* view = self.Get()) view->UpdateLoadingProgress();
      });
  return done;
}

// Runs once, however often it is called: `entered_` is set before anything else happens. The
// view's node is destroyed at the very end, because the steps before it still belong to this view.
void LoadingUI::EnterMain() {
  if (entered_) return;
  entered_ = true;
  Runtime& runtime = GetRuntime();
  GetNode().SetActive(false);
  if (MainUI* main = MainUI::ins()) main->SetCovered(false);
  // An exception from the game is logged and goes no further; otherwise the music, the hand-over
  // and the removal of this view would all be skipped.
  try {
    runtime.Get<GameManager>().EnterByName(GameManager::SCRATCH_GAME);
  } catch (const std::exception& e) {
    runtime.Get<Log>().Error(std::string("Opening the scratch-card game failed: ") + e.what());
  }
  SoundManager& sound = runtime.Get<SoundManager>();
  sound.PlayBacksound(MAIN_MUSIC, sound.CanPlayBackSound());
  DataScript& data = runtime.Get<DataScript>();
  runtime.Get<TreasureManager>().GetProgress(data.boxServerData);
  // No registration data, or a card already taken, leads to the sign-in check; only a card that is
  // present and not yet taken leads to the guide.
  if (!data.gameServerRegister || data.gameServerRegister->taked) {
    runtime.Get<StartupEvents>().SignInCheckDue();
  } else {
    // Cleared in the stored data before the two copies below are made, so `award` and `awardExt`
    // both carry `hit` as false.
    data.gameServerRegister->award.hit = false;
    GameServerLuckyScratch card;
    card.award = data.gameServerRegister->award;
    card.awardExt = data.gameServerRegister->award;
    runtime.Get<StartupEvents>().GuideDue(card);
  }
  Kiv::NativeAd().PreloadNativeAd();
  // A view with `parent` set is removed through the canvas, any other destroys its own node. No
  // member may be used after this.
  if (parent) {
    UICanvas::Instance().DestroyView(*this);
  } else {
    GetNode().Destroy();
  }
}

}  // namespace glorvin
