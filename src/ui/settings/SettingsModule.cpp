/*
 * Registers the component types of the drawer and the wallet, then connects the main screen's
 * three asks to the drawer. Install registers first, so that an ask does not meet a template whose
 * types are still unknown.
 */
#include "ui/settings/SettingsModule.h"

#include <vector>

#include "base/Runtime.h"
#include "base/Signal.h"
#include "scene/templates/ComponentRegistry.h"
#include "ui/main/MainScreenEvents.h"
#include "ui/settings/SettingPanel.h"
#include "ui/settings/SettingTranstion.h"
#include "ui/settings/SettingView.h"
#include "ui/settings/Toggletools.h"
#include "ui/wallet/CoinPanel.h"
#include "ui/wallet/MoneyPanel.h"
#include "ui/wallet/WalletModule.h"

namespace glorvin {

namespace {

// Made once per runtime: the main screen's asks open the drawer for as long as the runtime lives.
class MainScreenDrawer {
 public:
  explicit MainScreenDrawer(Runtime& runtime) {
    MainScreenEvents& events = runtime.Get<MainScreenEvents>();
    connections_.push_back(events.onMenuAsked.Connect([] { SettingView::Open(); }));
    connections_.push_back(events.onCashPanelAsked.Connect([] {
      // Open returns the drawer already on screen if it is not closing, so the panel then shows in
      // that one. If the drawer cannot be built, or its panel is not bound, the ask ends here.
      if (SettingView* drawer = SettingView::Open(); drawer && drawer->moneyPanel) drawer->moneyPanel->Show();
    }));
    connections_.push_back(events.onCoinPanelAsked.Connect([] {
      if (SettingView* drawer = SettingView::Open(); drawer && drawer->coinPanel) drawer->coinPanel->Show();
    }));
  }

 private:
  // Kept with this object, which the runtime holds.
  std::vector<Connection> connections_;
};

}  // namespace

void SettingsModule::RegisterComponents(ComponentRegistry& registry) {
  WalletModule::RegisterComponents(registry);
  registry.Register<SettingView>(SettingView::TYPE_NAME);
  registry.Register<SettingTranstion>(SettingTranstion::TYPE_NAME);
  registry.Register<SettingPanel>(SettingPanel::TYPE_NAME, &SettingPanel::ReadProperties);
  registry.Register<Toggletools>(Toggletools::TYPE_NAME, &Toggletools::ReadProperties);
}

void SettingsModule::Install(Runtime& runtime) {
  RegisterComponents(runtime.Get<ComponentRegistry>());
  // The first Get constructs the object and so makes the connections. A second Install gets the
  // same object, and one ask still opens one panel.
  runtime.Get<MainScreenDrawer>();
}

}  // namespace glorvin
