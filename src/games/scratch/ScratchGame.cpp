#include "games/scratch/ScratchGame.h"

#include <exception>
#include <string>

#include "anim/PropertyTweener.h"
#include "anim/TweenManager.h"
#include "art/SpriteLibrary.h"
#include "async/Routine.h"
#include "async/Scheduler.h"
#include "async/Wait.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "core/StringConst.h"
#include "economy/AdConfig.h"
#include "games/scratch/Card.h"
#include "games/scratch/CardLayout.h"
#include "games/scratch/GetNewCard.h"
#include "games/scratch/ScratchTheme.h"
#include "games/scratch/Scratchers.h"
#include "games/scratch/ThemeBag.h"
#include "games/scratch/VideoUnlockUI.h"
#include "net/DataScript.h"
#include "net/GameNetworkManager.h"
#include "scene/CanvasGroup.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/Text.h"
#include "sdk/Kiv.h"
#include "ui/dialogs/LoadingView.h"
#include "ui/dialogs/ScoreView.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/RewardFlights.h"

namespace glorvin {

namespace {

Routine DelayRoutine(float time, std::function<void()> callback) {
  co_await WaitSeconds(time);
  if (callback) callback();
}

Vec3 WorldOf(const Node* node) { return node ? node->WorldPosition() : Vec3{}; }

}  // namespace

void ScratchGame::ReadProperties(ScratchGame& game, PropertyReader& reader) {
  reader.Read("coinSprite", game.coinSprite);
  reader.Read("moneySprite", game.moneySprite);
}

void ScratchGame::BindFields() {
  cards[0] = BindNode("card/GameObject/card1");
  cards[1] = BindNode("card/GameObject/card2");
  card = cards[0] ? cards[0]->GetComponent<Card>() : nullptr;
  CardLeft = BindNode("CardLeft");
  CardLeftNum = Bind<Text>("CardLeftNum");
  canvasGroup = GetNode().GetComponent<CanvasGroup>();
  if (!canvasGroup) canvasGroup = &GetNode().AddComponent<CanvasGroup>();
}

void ScratchGame::OnCreate() {
  UIView::OnCreate();
  for (size_t i = 0; i < cards.size(); ++i) {
    if (!cards[i]) continue;
    points[i] = cards[i]->LocalPosition();
    scales[i] = cards[i]->LocalScale();
  }
  if (CardLeft) CardLeft->SetActive(false);
  bigRewardPos = card ? card->amountText : nullptr;
  currentCard = cards[0];
}

void ScratchGame::OnDestroy() { cardUnlocked_.Disconnect(); }

void ScratchGame::Enter() {
  BaseGame<ScratchGame>::Enter();
  try {
    SetOpacity(0);
    FetchGameInfo();
  } catch (const std::exception& e) {
    GetLog().Error(std::string("ScratchGame.Enter: ") + e.what());
  }
  if (!cardUnlocked_.Connected()) {
    cardUnlocked_ = EventCenter::StartListening(EventConst::CARD_UNLOCKED, this, &ScratchGame::OnCardUnlocked);
  }
}

void ScratchGame::Exit() {
  BaseGame<ScratchGame>::Exit();
  cardUnlocked_.Disconnect();
  if (GetNewCard* panel = GetNewCard::ins()) panel->StopDownTime();
  RemoveFromSuperview();
}

void ScratchGame::Reselect() {
  if (fetching_ || !canvasGroup || canvasGroup->alpha > 0) return;
  FetchGameInfo();
}

void ScratchGame::SetOpacity(float alpha) {
  if (canvasGroup) canvasGroup->alpha = alpha;
}

void ScratchGame::FetchGameInfo(bool untilAnswered) {
  LoadingView* loading = LoadingView::Instance();
  if (loading) loading->Show(nullptr);
  Ref<ScratchGame> self(this);
  fetching_ = true;
  GameNetworkManager::Instance().FetchGameInfo(
      GameNetworkManager::GAME_CODE_SCRATCH,
      [self, untilAnswered](bool success, int32_t, const std::string&, const std::optional<GameServerData>& data) {
        ScratchGame* game = self.Get();
        if (game) game->fetching_ = false;
        if (LoadingView* view = LoadingView::Instance()) view->Hide();
        if (!game) return;
        if (success && data) {
          game->gameServerData = data;
          game->Swing(false);
        } else if (untilAnswered) {
          game->Delay(RESYNC_RETRY_DELAY, [self] {
            if (ScratchGame* again = self.Get()) again->Resync();
          });
        }
      });
}

void ScratchGame::Resync() {
  if (Card* face = FaceOf(CardNamed(FRONT)); face && face->scratcher) face->scratcher->canDrag = false;
  GetRuntime().Get<DataScript>().UpdateBalance();
  FetchGameInfo(true);
}

Node* ScratchGame::CardNamed(const char* name) const {
  for (Node* n : cards) {
    if (n && n->Name() == name) return n;
  }
  return nullptr;
}

Card* ScratchGame::FaceOf(Node* cardTransform) const {
  return cardTransform ? cardTransform->GetComponentInChildren<Card>(true) : nullptr;
}

CardLayout* ScratchGame::GetCurrentLayout() const {
  Node* node = GetNode().Find(LAYOUT_PATH);
  return node ? node->GetComponentInChildren<CardLayout>(true) : nullptr;
}

const GameServerLuckyScratch* ScratchGame::CurrentScratch() const {
  if (!gameServerData || !gameServerData->extensions || !gameServerData->extensions->GameLuckyScratch) return nullptr;
  return &*gameServerData->extensions->GameLuckyScratch;
}

void ScratchGame::ShowCardOn(Node* cardTransform, const std::optional<GameServerLuckyScratch>& record, bool layout) {
  if (Card* face = FaceOf(cardTransform)) face->ShowCover(record);
  if (layout && cardTransform) {
    if (CardLayout* grid = cardTransform->GetComponentInChildren<CardLayout>(true)) grid->BeginLayout(record);
  }
}

void ScratchGame::UpdateCardFromNext() { gameServerData = GetRuntime().Get<DataScript>().nextScratchData; }

void ScratchGame::Swing(bool needTween) {
  if (needTween) UpdateCardFromNext();
  if (!gameServerData) return;
  UpdateCardLeftNum();
  const GameServerLuckyScratch* scratch = CurrentScratch();
  const std::optional<GameServerLuckyScratch> record = scratch ? std::optional(*scratch) : std::nullopt;
  Node* front = CardNamed(FRONT);

  if (gameServerData->countdown != 0) {
    if (GetNewCard* panel = GetNewCard::ins()) panel->Show();
    if (Card* face = FaceOf(front)) face->RefreshCover();
    // The card under the panel is covered again, and laid out when an extra card can be played
    // on it, so that the one a video grants can be scratched.
    ShowCardOn(front, record, true);
    SetOpacity(1);
    return;
  }

  float wait = 0;
  if (needTween) {
    ChangeTween();
    wait = leaveDuration + 0.5f;
  } else {
    if (Card* face = FaceOf(front)) face->RefreshCover();
    ShowCardOn(front, record, true);
    Node* back = CardNamed(BACK);
    if (Card* face = FaceOf(back)) face->RefreshCover();
    ShowCardOn(back, std::nullopt, false);
    SetOpacity(1);
  }
  const bool locked = gameServerData->ads && gameServerData->ads->actual.video;
  if (!locked) {
    OnCardUnlocked();
  } else {
    Delay(wait, [] {
      if (VideoUnlockUI* panel = VideoUnlockUI::ins()) panel->Show();
    });
  }
}

void ScratchGame::UpdateCardLeftNum() {
  GetNode().SetActive(true);
  if (CardLeft) CardLeft->SetActive(true);
  if (CardLeftNum && gameServerData) {
    CardLeftNum->text = std::to_string(gameServerData->totalLevel - gameServerData->currentLevel);
  }
}

void ScratchGame::OnCardUnlocked() {
  UpdateCardLeftNum();
  if (Card* face = FaceOf(CardNamed(FRONT)); face && face->scratcher) face->scratcher->canDrag = true;
}

void ScratchGame::ChangeTween() {
  Node* played = CardNamed(FRONT);
  Node* coming = CardNamed(BACK);
  if (!played || !coming) return;
  currentCard = played;
  played->SetName(BACK);
  coming->SetName(FRONT);
  const GameServerLuckyScratch* scratch = CurrentScratch();
  const std::optional<GameServerLuckyScratch> record = scratch ? std::optional(*scratch) : std::nullopt;
  if (Card* face = FaceOf(coming)) face->ShowCover(record);
  if (CardLayout* grid = GetCurrentLayout()) grid->BeginLayout(record);

  TweenManager& tweens = GetRuntime().Get<TweenManager>();
  Node* node = played;
  const Vec3 start = node->WorldPosition();
  Ref<ScratchGame> self(this);
  tweens.Sequence()
      .Append(PropertyTweener<float>([node] { return node->WorldPosition().x; },
                                     [node](float x) {
                                       Vec3 p = node->WorldPosition();
                                       p.x = x;
                                       node->SetWorldPosition(p);
                                     },
                                     start.x + LEAVE_MOVE_X, leaveDuration))
      .Join(PropertyTweener<float>([node] { return node->WorldPosition().y; },
                                   [node](float y) {
                                     Vec3 p = node->WorldPosition();
                                     p.y = y;
                                     node->SetWorldPosition(p);
                                   },
                                   start.y + LEAVE_MOVE_Y, leaveDuration))
      .Join(PropertyTweener<float>([node] { return node->LocalRotation(); },
                                   [node](float r) { node->SetLocalRotation(r); }, LEAVE_ROTATION, leaveDuration))
      .SetTarget(node->Id())
      .SetGuard(Guard())
      .OnComplete([self] {
        ScratchGame* game = self.Get();
        if (!game) return;
        TweenManager& tweens = game->GetRuntime().Get<TweenManager>();
        for (Node* n : game->cards) {
          if (!n) continue;
          if (n->Name() == BACK) {
            n->SetSiblingIndex(0);
            Card* face = game->FaceOf(n);
            tweens.Sequence()
                .Append(PropertyTweener<Vec3>([n] { return n->LocalPosition(); },
                                              [n](Vec3 p) { n->SetLocalPosition(p); }, game->points[1],
                                              game->backDuration)
                            .SetEase(Ease::OutQuad))
                .Join(PropertyTweener<Vec3>([n] { return n->LocalScale(); }, [n](Vec3 s) { n->SetLocalScale(s); },
                                            game->scales[1], game->backDuration)
                          .SetEase(Ease::OutQuad))
                .Join(PropertyTweener<float>([n] { return n->LocalRotation(); },
                                             [n](float r) { n->SetLocalRotation(r); }, 0.0f, game->backDuration)
                          .SetEase(Ease::OutQuad))
                .SetTarget(n->Id())
                .SetGuard(game->Guard())
                .OnComplete([face, guard = face ? face->Guard() : std::weak_ptr<const void>{}] {
                  if (face && !guard.expired()) face->RefreshCover();
                });
          } else if (n->Name() == FRONT) {
            n->SetSiblingIndex(1);
            game->currentCard = n;
            if (Card* face = game->FaceOf(n)) face->Tween(game->points[0], game->scales[0]);
          }
        }
      });
}

void ScratchGame::Delay(float time, std::function<void()> callback) {
  GetRuntime().Get<Scheduler>().Start(DelayRoutine(time, std::move(callback)), Guard()).Detach();
}

void ScratchGame::PaintNextThemeAhead() {
  // The card that goes behind in the swap after this reward is dressed in the next theme: painted
  // on the sprite workers now, while the reward view is up, it is ready when the swap dresses the
  // card, instead of being painted on the main thread in the middle of the swap's frames.
  Runtime& runtime = GetRuntime();
  SpriteLibrary* library = runtime.TryGet<SpriteLibrary>();
  if (!library) return;
  for (int32_t next : runtime.Get<ThemeBag>().Peek(1)) library->PaintAhead(ScratchTheme::Sprites(next));
}

void ScratchGame::FetchReward() {
  PaintNextThemeAhead();
  Ref<ScratchGame> self(this);
  GameNetworkManager::Instance().FetchGameReward(
      GameNetworkManager::GAME_CODE_SCRATCH,
      [self](bool success, int32_t code, const std::string&, const std::optional<GameServerData>& data) {
        ScratchGame* game = self.Get();
        if (!game) return;
        if (!success || !data) {
          Kiv::ShowToast(StringConst::NETWORK_ERROR);
          if (code == -1) {
            game->Resync();
          } else {
            game->Swing(false);
          }
          return;
        }
        DataScript& session = game->GetRuntime().Get<DataScript>();
        session.nextScratchData = data;
        const GameServerLuckyScratch* scratch = game->CurrentScratch();
        const float amount = scratch ? scratch->GetAllAmount() : 0;
        const AssetType type = scratch ? scratch->GetAwardType() : AssetType::None;
        if (WinView* view = WinView::Instance()) {
          view->Show(
              amount, type,
              [self] {
                if (ScratchGame* g = self.Get()) g->OnWinViewOK();
              },
              [self] {
                if (ScratchGame* g = self.Get()) g->OnWinViewDouble();
              },
              data->doubled);
        }
        session.UpdateBalance(data->balances);
        const int32_t level = game->gameServerData ? game->gameServerData->currentLevel : 0;
        Kiv::EventTracker().Track("Play_card", "", TrackExtras{{"Card_id", std::to_string(level)}});
      });
}

void ScratchGame::OnWinViewOK() {
  Runtime& runtime = GetRuntime();
  const GameServerLuckyScratch* scratch = CurrentScratch();
  const bool hit = scratch && scratch->award.hit;
  // The prize flies from the front card's plate (or from its small-prize cell).
  Card* front = FaceOf(CardNamed(FRONT));
  const Node* plate = bigRewardPos ? &bigRewardPos->GetNode() : nullptr;
  if (front && front->amountText) plate = &front->amountText->GetNode();
  const AssetType kind = scratch ? scratch->GetAwardType() : AssetType::None;
  Vec3 from = WorldOf(plate);
  if (kind == AssetType::Money && hit) {
    RewardFlights::Shower(kind, from);
  } else if (kind == AssetType::Coin && !hit) {
    if (CardLayout* layout = GetCurrentLayout()) from = layout->GetHitPos();
  }
  RewardFlights::Fly(kind, from);
  if (kind == AssetType::Coin && runtime.Get<DataScript>().useCardNum() == RATING_CARD) {
    ScoreView::ShowScoreGuideView(runtime);
  }
  const std::optional<GameServerData>& next = runtime.Get<DataScript>().nextScratchData;
  if (next && next->ads && next->ads->actual.interstitial) {
    GetLog().Debug(SHOW_INTERSTITIAL);
    GameNetworkManager::Instance().StatAd(GameNetworkManager::GAME_CODE_SCRATCH, GameNetworkManager::AD_INS, 1);
    Kiv::InterstitialAd().Show(AdConfig::ins_scratch, nullptr, nullptr);
  }
  Delay(NEXT_CARD_DELAY, [self = Ref<ScratchGame>(this)] {
    if (ScratchGame* game = self.Get()) game->Swing(true);
  });
}

void ScratchGame::OnWinViewDouble() {
  GameNetworkManager& net = GameNetworkManager::Instance();
  net.StatAd(GameNetworkManager::GAME_CODE_SCRATCH, GameNetworkManager::AD_VIDEO, 1);
  Ref<ScratchGame> self(this);
  net.FetchGameDoubleReward(GameNetworkManager::GAME_CODE_SCRATCH, [self](bool success, int32_t, const std::string&,
                                                                          const std::optional<GameServerData>& data) {
    ScratchGame* game = self.Get();
    if (!game || !success || !data) return;
    Kiv::EventTracker().Track("Double_Coupon_Suc");
    if (WinView* view = WinView::Instance(); view && !data->awards.empty()) {
      view->UpdateDoubleNumber(2 * data->awards.front().amount);
    }
    game->GetRuntime().Get<DataScript>().UpdateBalance(data->balances);
  });
}

}  // namespace glorvin
