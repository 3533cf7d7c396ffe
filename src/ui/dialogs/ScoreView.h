#pragma once
// The rating guide, shown once per installation after the ninth scratch card. Its texts come
// from the SDK's business data; until they arrive (or if they never do) the stars and submit work
// with empty texts. Five stars open the store page, fewer open a feedback mail.

#include <string>
#include <vector>

#include "ui/UIView.h"
#include "ui/dialogs/ScoreGuideBusinessModel.h"

namespace glorvin {

class Button;
class Runtime;
class Text;
class Toggle;

class ScoreView final : public UIView {
 public:
  static constexpr const char* TYPE_NAME = "ScoreView";
  // Stored as 1 once the guide was shown.
  static constexpr const char* SETTINGS_KEY = "scoreview";
  static constexpr const char* BUSINESS_ID = "361";
  static constexpr int STAR_COUNT = 5;

  // Opens the guide unless it was shown before.
  static void ShowScoreGuideView(Runtime& runtime);

  Button* closeBtn = nullptr;
  Button* submitBtn = nullptr;
  Text* submitText = nullptr;
  Text* contentText = nullptr;
  // The stars "1" to "5" (nullptr for a missing one).
  std::vector<Toggle*> starList;
  // 0 until a star is chosen.
  int score = 0;
  ScoreGuideBusiness business;
  // A check mark on the submit button while the business data gave it no text.
  Node* submitIcon = nullptr;

  // The business data as it arrives from the SDK.
  void OnBusinessData(const std::string& json);

 protected:
  void BindFields() override;
  void OnCreate() override;

 private:
  void ChooseStar(int stars);
  void SetTexts(const std::string& content, const std::string& button);
  void Submit();
  void Close();
};

}  // namespace glorvin
