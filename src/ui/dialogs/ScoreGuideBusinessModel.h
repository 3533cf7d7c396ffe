#pragma once
// The rating guide's texts, as the SDK's business data "361" carries them.

#include <string>
#include <vector>

#include "wire/Record.h"

namespace glorvin {

struct ScoreGuideBusiness {
  std::string config_id;
  std::string title;
  std::string text;      // the message for five stars
  std::string buttom_5;  // the button for five stars
  std::string url;       // the page five stars open
  std::string buttom4;   // the button for fewer stars
  std::string email;     // where feedback for fewer stars goes
  std::string text4;     // the message for fewer stars
  GLORVIN_RECORD(ScoreGuideBusiness, GV_FIELD(config_id), GV_FIELD(title), GV_FIELD(text), GV_FIELD(buttom_5),
                 GV_FIELD(url), GV_FIELD(buttom4), GV_FIELD(email), GV_FIELD(text4))
};

struct ScoreGuideBusinessModel {
  std::vector<ScoreGuideBusiness> configs;
  GLORVIN_RECORD(ScoreGuideBusinessModel, GV_FIELD(configs))
};

}  // namespace glorvin
