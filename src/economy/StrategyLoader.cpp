#include "economy/StrategyLoader.h"

#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/Runtime.h"
#include "core/AppConfig.h"
#include "economy/RemoteArchiveManager.h"
#include "net/ConfigNetworkManager.h"
#include "net/DataScript.h"
#include "sdk/Kiv.h"
#include "sdk/bridge/Controller.h"
#include "wire/NumberText.h"
#include "wire/Record.h"
#include "wire/StrategyDocument.h"
#include "wire/StrategyGateway.h"

namespace glorvin {

std::string StrategyLoader::BizExtraJson(Runtime& runtime) {
  const RemoteArchive& archive = runtime.Get<RemoteArchiveManager>().remoteArchive;
  const DataScript& data = runtime.Get<DataScript>();
  BIZExtraData extra;
  extra.days_register = runtime.Get<AppConfig>().REGISTER_DAY;
  extra.user_balance = GeneralText(data.amountCoins);
  extra.user_balance_cash = GeneralText(data.amountMoney);
  extra.times_withdraw = archive.times_withdraw;
  extra.times_withdraw_cash = archive.times_withdraw_cash;
  extra.todaytimes_luckyscratchcash = archive.scratchArchive.index;
  extra.todaytimes_openboxcash = archive.boxArchive.index;
  extra.todaytimes_turntablecash = archive.turntableArchive.index;
  extra.todaytimes_luckyslotcash = archive.slotArchive.index;
  return ToJsonText(extra);
}

void StrategyLoader::Load(Runtime& runtime, std::string_view businessCodes, std::string_view bizJson,
                          Callback callback) {
  auto shared = std::make_shared<Callback>(std::move(callback));
  auto finish = [shared](Outcome outcome) {
    if (*shared) (*shared)(outcome);
  };
  if (runtime.Get<Controller>().HasSdk()) {
    Kiv::UserMgr().LoadMStrategy(
        std::string(businessCodes), std::string(bizJson),
        [&runtime, finish](const std::string& text) {
          Result<std::vector<StrategyItem>> items = ParseRecord<std::vector<StrategyItem>>(text);
          if (!items) {
            runtime.Get<Log>().Error("Strategy document from the SDK rejected: " + items.ErrorText());
            return finish(Outcome{false, false, items.ErrorText(), true});
          }
          const bool target = runtime.Get<ConfigNetworkManager>().HandleData(std::move(*items));
          finish(Outcome{true, target, std::string(), true});
        },
        [finish](const std::string& error) {
          finish(Outcome{false, false, error, true});
        });
    return;
  }
  runtime.Get<ConfigNetworkManager>().FetchStrategy(businessCodes, "", [finish](bool success, const std::string& msg) {
    finish(Outcome{success, success, msg, false});
  });
}

void StrategyLoader::LoadAtStartup(Runtime& runtime, Callback callback) {
  Load(runtime, STARTUP_BUSINESS_CODES, BizExtraJson(runtime), std::move(callback));
}

}  // namespace glorvin
