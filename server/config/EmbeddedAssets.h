#pragma once
// The default plan and strategy document (assets/server/), compiled in so that an embedded
// server needs no files.

#include <string_view>

namespace glorvin::server {

std::string_view DefaultPlanText();
std::string_view DefaultStrategyText();

}  // namespace glorvin::server
