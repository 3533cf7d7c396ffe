/*
 * Takes one registration award from a scratch card to the main screen's counters. SetScratcherCard
 * dresses the card, Start sets the hand moving, and FetchReward sends the claim, whose reply goes
 * on to Paid, TakenBefore or CoverAgain. Paid leads through OnWinViewOK to ShowPalpay, which lifts
 * the balance buttons onto the guide. Flags such as fetching_, announced_, palpay_ and left_ keep
 * a repeated call from doing its step twice, and Leave is the shared way out. The open guide and
 * its running flag sit in the runtime's State, apart from the view.
 */
#include "games/guide/GuideView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "anim/TweenManager.h"
#include "async/Scheduler.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "core/EventCenter.h"
#include "core/EventConst.h"
#include "core/StringConst.h"
#include "games/scratch/Card.h"
#include "games/scratch/CardLayout.h"
#include "games/scratch/ScratchTheme.h"
#include "games/scratch/Scratchers.h"
#include "games/scratch/ThemeBag.h"
#include "net/DataScript.h"
#include "net/GameNetworkManager.h"
#include "scene/Node.h"
#include "scene/PropertyReader.h"
#include "scene/UIImage.h"
#include "scene/widgets/Button.h"
#include "sdk/Kiv.h"
#include "ui/EscapeManager.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/MainUI.h"
#include "ui/main/RewardFlights.h"

namespace glorvin {

namespace {

// The point a share `t` (0 to 1) of the way along the polyline, by length.
Vec3 PointAlong(const std::vector<Vec3>& points, const std::vector<float>& lengths, float t) {
  const float total = lengths.back();
  // Points that all coincide give no length to share out, so the hand stays on the first one.
  if (!(total > 0)) return points.front();
  const float at = t * total;
  for (size_t i = 1; i < points.size(); ++i) {
    // The last segment also takes what rounding pushes past its end. With lengths 0, 100, 300 and
    // t = 0.5, `at` is 150: the second segment is used, with f = 50 / 200 = 0.25.
    if (at > lengths[i] && i + 1 < points.size()) continue;
    const float span = lengths[i] - lengths[i - 1];
    const float f = span > 0 ? (at - lengths[i - 1]) / span : 0;
    const Vec3 a = points[i - 1];
    const Vec3 b = points[i];
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
  }
  return points.back();
}

// What a paid claim changes in the session, with the guide open or not: the reply's balances, and
// the registration record as the server now reports it. Answers the award the server paid.
GameServerAward ApplyPaid(Runtime& runtime, const GameServerData& data, const GameServerAward& asked) {
  DataScript& session = runtime.Get<DataScript>();
  session.UpdateBalance(data.balances);
  // A record in the reply replaces the session's; without one, the record already held is only
  // marked as taken.
  if (data.extensions && data.extensions->GameRegister) {
    session.gameServerRegister = data.extensions->GameRegister;
  } else if (session.gameServerRegister) {
    session.gameServerRegister->taked = true;
  }
  // A reply that lists no award counts as paying the one asked for.
  return data.awards.empty() ? asked : data.awards.front();
}

}  // namespace

GuideView* GuideView::Instance() { return Runtime::Current().Get<State>().instance.Get(); }

bool GuideView::running(Runtime& runtime) { return runtime.Get<State>().running; }

void GuideView::ReadProperties(GuideView& view, PropertyReader& reader) {
  const nlohmann::json* points = reader.Raw("path");
  // The path is optional: with no points, MoveHand leaves the hand where the template put it.
  if (!points) return;
  const auto number = [](const nlohmann::json& v) { return v.is_number(); };
  if (!points->is_array()) return reader.Fail("path", "must be a list of points [x, y] or [x, y, z]");
  for (const nlohmann::json& p : *points) {
    if (!p.is_array() || p.size() < 2 || p.size() > 3 || !std::all_of(p.begin(), p.end(), number)) {
      return reader.Fail("path", "must be a list of points [x, y] or [x, y, z]");
    }
    // A point without z lies at z = 0, so [10, 20] becomes (10, 20, 0).
    view.path.push_back({p[0].get<float>(), p[1].get<float>(), p.size() == 3 ? p[2].get<float>() : 0.0f});
  }
}

void GuideView::BindFields() {
  maskObj = BindNode("maskObj");
  handObj = BindNode("handObj");
  touchObj = BindNode("touchObj");
  cardObj = BindNode("cardObj");
  palpayObj = BindNode("palpayObj");
  btnObj = BindNode("btnObj");
  iconImage = Bind<UIImage>("iconImage");
  card = cardObj ? cardObj->GetComponentInChildren<Card>(true) : nullptr;
  cardLayout = cardObj ? cardObj->GetComponentInChildren<CardLayout>(true) : nullptr;
  scratchers = card ? card->scratcher : nullptr;
  // Only logged, not fatal: card and scratchers stay null, and the code that uses them checks for
  // that.
  if (!card) GetLog().Error(TemplatePath() + ": no card face (Card) under cardObj");
}

void GuideView::OnCreate() {
  UIView::OnCreate();
  GetRuntime().Get<State>().instance = this;
  SetOrderInLayer(SORTING_ORDER);
  OnClick(btnObj, [this] { PlayNow(); });
  willRemoveFromSuperviewDelegate
      .Connect([](UIView& view) {
        auto& guide = static_cast<GuideView&>(view);
        // Leave comes before the event, so listeners already find running false, the instance
        // cleared and the buttons back on the main screen.
        guide.Leave();
        EventCenter::TriggerEvent(CLOSED_EVENT);
      })
      .Release();
}

void GuideView::Start() {
  MoveHand();
  if (scratchers) scratchers->PlayFlow();
  GetRuntime().Get<State>().running = true;
  // The hint may have been asked for before the first frame; palpay_ then keeps it visible here.
  if (palpayObj) palpayObj->SetActive(palpay_);
  Kiv::EventTracker().Track("First_Card");
  // Remembers that this guide has an entry to take off, so that Leave calls RemoveEscape once for
  // this AddEscape and not at all if Start never ran.
  escapePushed_ = true;
  EscapeManager::AddEscape([self = Ref<GuideView>(this)] {
    if (GuideView* view = self.Get()) view->RemoveFromSuperview();
  });
}

void GuideView::OnDisable() { Leave(); }

void GuideView::MoveHand() {
  if (!handObj || path.empty()) return;
  Node* hand = handObj;
  hand->SetLocalPosition(path.front());
  if (path.size() < 2) return;
  std::vector<float> lengths{0};
  for (size_t i = 1; i < path.size(); ++i) {
    // Only x and y count towards the length; z is still interpolated between the points.
    const Vec2 step{path[i].x - path[i - 1].x, path[i].y - path[i - 1].y};
    lengths.push_back(lengths.back() + step.Length());
  }
  // The tween runs over the share of the whole length, not over point numbers, so the hand keeps
  // one speed however unevenly the points are spaced.
  GetRuntime()
      .Get<TweenManager>()
      .FromTo<float>(
          [hand, points = path, lengths](float t) { hand->SetLocalPosition(PointAlong(points, lengths, t)); }, 0.0f,
          1.0f, HAND_PATH_TIME)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart)
      .SetTarget(hand->Id())
      .SetGuard(hand->Guard());
}

void GuideView::SetScratcherCard(const GameServerLuckyScratch& scratcherCard) {
  scratcherCard_ = scratcherCard;
  // The theme the scratch game's first card is about to wear, painted ahead at start-up; it is not
  // drawn from the bag, so the game's first two cards keep the themes painted for them.
  Runtime& runtime = GetRuntime();
  DataScript& session = runtime.Get<DataScript>();
  const std::vector<int32_t> ahead = runtime.Get<ThemeBag>().Peek(1);
  // An empty bag falls back on the theme number the session already holds. Either way n is written
  // back, so that the card, its icon and the session agree on one theme.
  const int n = ahead.empty() ? session.RandomNum : ahead.front();
  session.RandomNum = n;
  if (card) {
    card->WearTheme(n);
    card->ShowCover(scratcherCard);
  }
  if (cardLayout) cardLayout->BeginLayout(scratcherCard);
  if (iconImage) iconImage->SetSprite(ScratchTheme::Symbol(n, ScratchTheme::LUCKY_SYMBOL));
}

void GuideView::HideHand() {
  for (Node* hint : {maskObj, handObj, touchObj}) {
    if (hint) hint->SetActive(false);
  }
}

void GuideView::FetchReward() {
  // One claim at a time, none after a paid one, and none before a card is set, since the award
  // asked for is read from that card.
  if (fetching_ || paid_ || !scratcherCard_) return;
  fetching_ = true;
  Ref<GuideView> self(this);
  // Held apart from the view, because the reply may arrive when the view is gone and the session
  // must still be updated.
  Runtime* runtime = &GetRuntime();
  const GameServerAward asked = scratcherCard_->award;
  auto answered = [self, runtime, asked](bool success, int32_t code, const std::string&,
                                         const std::optional<GameServerData>& data) {
    GuideView* view = self.Get();
    if (success && data) {
      if (view) return view->Paid(*data);
      // The guide went while the claim was out: what the server paid still reaches the counters.
      RewardFlights::TellCounter(runtime->Get<AppConfig>().AwardKind(ApplyPaid(*runtime, *data, asked)));
      return;
    }
    if (!view) return;
    // Cleared before the failure is handled, or scratching the covered card again could not send a
    // new claim.
    view->fetching_ = false;
    if (code == ALREADY_TAKEN) return view->TakenBefore();
    Kiv::ShowToast(StringConst::NETWORK_ERROR);
    view->CoverAgain();
  };
  GameNetworkManager::Instance().FetchGameReward(GameNetworkManager::GAME_CODE_REGISTER, std::move(answered));
}

void GuideView::Paid(const GameServerData& data) {
  fetching_ = false;
  // Set before the reward view opens: PaidKind, OnWinViewOK and Announce all read paid_.
  paid_ = ApplyPaid(GetRuntime(), data, scratcherCard_->award);
  Kiv::EventTracker().Track("First_Card_suc");
  Ref<GuideView> self(this);
  auto ok = [self] {
    if (GuideView* view = self.Get()) view->OnWinViewOK();
  };
  // The registration award is never doubled: there is no doubling request to offer.
  if (WinView* view = WinView::Instance()) {
    view->Show(paid_->amount, PaidKind(), ok, nullptr, false);
  } else {
    // With no reward view to confirm, the flow goes straight on to the flight and the hint.
    ok();
  }
}

void GuideView::TakenBefore() {
  // The award is in the balances already: the account says how much they are.
  DataScript& session = GetRuntime().Get<DataScript>();
  // paid_ stays empty on this path, so PaidKind answers None: ShowPalpay sets no coin delay and
  // Announce has nothing to tell.
  if (session.gameServerRegister) session.gameServerRegister->taked = true;
  session.UpdateBalance();
  ShowPalpay();
}

void GuideView::CoverAgain() {
  // The same card is covered again, with its award unchanged, so the next claim asks for the same
  // thing.
  if (card && scratcherCard_) card->ShowCover(*scratcherCard_);
  if (scratchers) scratchers->PlayFlow();
}

AssetType GuideView::PaidKind() const {
  return paid_ ? GetRuntime().Get<AppConfig>().AwardKind(*paid_) : AssetType::None;
}

void GuideView::Announce() {
  if (announced_ || !paid_) return;
  announced_ = true;
  RewardFlights::TellCounter(PaidKind());
}

void GuideView::OnWinViewOK() {
  const AssetType kind = PaidKind();
  if (kind == AssetType::Coin) {
    // The counter counts up with the cash-out hint.
    RewardFlights::Start(kind, cardLayout ? cardLayout->GetHitPos() : GetNode().WorldPosition());
  } else if (kind != AssetType::None) {
    Ref<GuideView> self(this);
    auto landed = [self] {
      if (GuideView* view = self.Get()) view->Announce();
    };
    // Other kinds are announced when the flight lands. If no flight starts, nothing will land, so
    // the counter is told at once.
    if (!RewardFlights::Start(kind, {}, landed)) Announce();
  }
  ShowPalpay();
}

void GuideView::ShowPalpay() {
  if (palpay_) return;
  palpay_ = true;
  LiftButtons();
  if (palpayObj) palpayObj->SetActive(true);
  if (cardObj) cardObj->SetActive(false);
  // OnWinViewOK gives the coin flight no landing callback; this delay is what announces coins.
  // Should the guide close sooner, Leave announces them and announced_ turns a later call into
  // nothing.
  if (PaidKind() == AssetType::Coin) {
    delays_.push_back(GetRuntime().Get<Scheduler>().Delay(
        PALPAY_COIN_DELAY, [this] { Announce(); }, TimeKind::Scaled, Guard()));
  }
}

void GuideView::LiftButtons() {
  MainUI* main = MainUI::ins();
  // A filled lifted_ means the buttons are already here; recording them again would store their
  // places under the guide as the ones to return to.
  if (!main || !main->Gold || !main->Gold->Parent() || !lifted_.empty()) return;
  oriParent = main->Gold->Parent()->Parent();
  // Both places are recorded before either button moves. Taking one out shifts its later siblings:
  // with buttons at 2 and 3, moving the first would leave the second recorded at 2.
  for (Button* button : {main->GoldBtn, main->MeiYuanBtn}) {
    if (!button) continue;
    Node& node = button->GetNode();
    lifted_.push_back(
        {Ref<Node>(&node), node.GetSiblingIndex(), node.AnchoredPosition(), node.LocalScale(), node.LocalRotation()});
  }
  // Above the hint's backdrop, where they stood on the screen.
  for (Lift& lift : lifted_) lift.node->SetParent(&GetNode(), true);
}

void GuideView::PutButtonsBack() {
  Node* parent = oriParent.Get();
  // In the order they stood, so that each takes its own place again.
  for (Lift& lift : lifted_) {
    Node* node = lift.node.Get();
    if (!node || !parent) continue;
    // The world position is not kept here, since the recorded local values that follow set the
    // place exactly.
    node->SetParent(parent, false);
    node->SetAnchoredPosition(lift.anchoredPosition);
    node->SetLocalScale(lift.scale);
    node->SetLocalRotation(lift.rotation);
    node->SetSiblingIndex(lift.siblingIndex);
  }
  // Emptied even when the old parent is gone, so a second call does nothing and Lifted() turns
  // false.
  lifted_.clear();
}

void GuideView::PlayNow() {
  Kiv::EventTracker().Track("Play_now");
  // The list is empty after this, so the same call in Leave, reached through the removal, finds
  // nothing to move.
  PutButtonsBack();
  // Leaving ends the run and clears the instance, after the last counter is told.
  RemoveFromSuperview();
}

void GuideView::Leave() {
  // Closing can come here twice, from the removal delegate and from OnDisable; only the first call
  // acts.
  if (left_) return;
  left_ = true;
  PutButtonsBack();
  // Still running while it announces: the award is the guide's, not the main screen's first cash.
  Announce();
  State& state = GetRuntime().Get<State>();
  state.running = false;
  // Another guide may have registered itself since; its entry must not be wiped.
  if (state.instance.Get() == this) state.instance = nullptr;
  delays_.clear();
  if (escapePushed_) {
    escapePushed_ = false;
    EscapeManager::RemoveEscape();
  }
}

}  // namespace glorvin
