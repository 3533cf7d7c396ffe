#pragma once
// The A/B strategy document: a list of items, one per business code, whose variables carry each
// game's strategy as a JSON text (itself possibly a quoted, backslash-escaped JSON string).

#include <string>
#include <vector>

#include "wire/Record.h"

namespace glorvin {

struct StrategyVar {
  std::string var_key;
  std::string var_value;
  GLORVIN_RECORD(StrategyVar, GV_FIELD(var_key), GV_FIELD(var_value))
};

struct StrategyItem {
  std::string business_code;
  std::string version_id;
  std::vector<StrategyVar> variables;
  GLORVIN_RECORD(StrategyItem, GV_FIELD(business_code), GV_FIELD(version_id), GV_FIELD(variables))
};

struct StrategyListData {
  std::vector<StrategyItem> items;
  GLORVIN_RECORD(StrategyListData, GV_FIELD(items))
};

}  // namespace glorvin
