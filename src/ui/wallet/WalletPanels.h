#pragma once
// The wallet's panels open one another: the lists open the form, the history, the alert and the
// reject dialog; the form opens the alert and its list again; the history opens the alert. The
// settings drawer, which holds them, hands every panel (and every row) this set of links.

#include "base/Ref.h"

namespace glorvin {

class AlertPanel;
class CoinPanel;
class HistoryPanel;
class MoneyPanel;
class RejectPanel;
class WithdrawPanel;

struct WalletPanels {
  Ref<CoinPanel> coin;
  Ref<MoneyPanel> money;
  Ref<WithdrawPanel> withdraw;
  Ref<HistoryPanel> history;
  Ref<AlertPanel> alert;
  Ref<RejectPanel> reject;
};

}  // namespace glorvin
