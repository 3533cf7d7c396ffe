/*
 * Connects the game's screens to a runtime and opens them. Install registers the component types
 * and fills two hooks, the pop-ups' GameOpener and the game registry's openGame, each only if it
 * is still empty. A game opened by name through the registry comes back here to OpenGameView,
 * which builds its template and puts it on the root canvas.
 */
#include "ui/startup/GameScreens.h"

#include <memory>
#include <string>

#include "base/Log.h"
#include "base/Runtime.h"
#include "economy/GameManager.h"
#include "economy/IGame.h"
#include "fx/FxComponents.h"
#include "scene/Node.h"
#include "scene/templates/ComponentRegistry.h"
#include "ui/LazyImage.h"
#include "ui/SpriteWarmUp.h"
#include "ui/TemplateManager.h"
#include "ui/UICanvas.h"
#include "ui/dialogs/GameOpener.h"
#include "ui/dialogs/UIModule.h"
#include "ui/dialogs/WinView.h"
#include "ui/main/MainUI.h"
#include "ui/main/TreasureBoxButton.h"
#include "ui/startup/LoadingUI.h"

namespace glorvin {

namespace {

// The slot and wheel through the main screen's buttons; straight through the game registry while
// there is no main screen.
class MainScreenGameOpener final : public GameOpener {
 public:
  void OpenSlot() override {
    // The main screen is looked up at each call, so the opener can be installed before that screen
    // exists.
    if (MainUI* main = MainUI::ins()) return main->OnSlotClicked(nullptr);
    GameManager::Instance().EnterByName(GameManager::SLOT_GAME);
  }
  void OpenWheel() override {
    if (MainUI* main = MainUI::ins()) return main->OnLuckySpinBtn(nullptr);
    GameManager::Instance().EnterByName(GameManager::TURNTABLE_GAME);
  }
};

}  // namespace

void GameScreens::RegisterComponents(ComponentRegistry& registry) {
  FxComponents::Register(registry);
  registry.Register<LoadingUI>(LoadingUI::TYPE_NAME);
  registry.Register<MainUI>(MainUI::TYPE_NAME);
  registry.Register<WinView>(WinView::TYPE_NAME);
  registry.Register<TreasureBoxButton>(TreasureBoxButton::TYPE_NAME, &TreasureBoxButton::ReadProperties);
  registry.Register<LazyImage>(LazyImage::TYPE_NAME, &LazyImage::ReadProperties);
}

void GameScreens::Install(Runtime& runtime) {
  UIModule::Install(runtime);
  RegisterComponents(runtime.Get<ComponentRegistry>());
  // An opener that is already installed stays. This lets a caller put in its own first, and makes
  // a second Install harmless here; the same goes for openGame below.
  if (!runtime.Has<GameOpener>()) runtime.Install<GameOpener>(std::make_unique<MainScreenGameOpener>());
  GameManager& games = runtime.Get<GameManager>();
  if (!games.openGame) {
    games.openGame = [&runtime](std::string_view gameType) { return OpenGameView(runtime, gameType); };
  }
}

void GameScreens::Open(Runtime& runtime) {
  UICanvas& canvas = UICanvas::Instance();
  // The order matters twice. The start-up screen is pushed last, so it lies on top, and its
  // OnCreate looks for the main screen to mark it as covered, which works only if that one exists
  // by then.
  canvas.GotoView<MainUI>();
  // The start-up screen's art is painted before its first frame; the main screen's stays on the
  // workers behind it.
  if (LoadingUI* loading = canvas.GotoView<LoadingUI>()) {
    runtime.Get<SpriteWarmUp>().PaintShown(loading->GetNode());
  }
}

IGame* GameScreens::OpenGameView(Runtime& runtime, std::string_view gameType) {
  Node* node =
      runtime.Get<TemplateManager>().Instantiate(std::string(TemplateManager::GAME_PATH) + std::string(gameType));
  if (!node) return nullptr;
  IGame* game = nullptr;
  // The first component on the root node that implements IGame is taken; child nodes are not
  // searched.
  for (const auto& component : node->Components()) {
    if ((game = dynamic_cast<IGame*>(component.get()))) break;
  }
  if (!game) {
    runtime.Get<Log>().Error(std::string(TemplateManager::GAME_PATH) + std::string(gameType) +
                             ": the root node carries no game");
    // Nothing else refers to the new node yet, so it is destroyed here rather than left behind
    // without a game.
    node->Destroy();
    return nullptr;
  }
  // A game that is a view is added through the canvas as a subview; a plain node is only parented
  // to it. Either way the returned game is a component of that node, so the caller must not delete
  // it.
  if (auto* view = node->GetComponent<UIView>()) {
    UICanvas::Instance().AddSubview(*view);
  } else {
    node->SetParent(&UICanvas::Instance().GetNode(), false);
  }
  return game;
}

}  // namespace glorvin
