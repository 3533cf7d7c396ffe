// The script parser: every step kind with its arguments, comments and quotes, and the errors a
// script writer sees, each with its line number.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptRunner.h"

namespace glorvin {
namespace {

using ::testing::ElementsAre;
using Kind = ScriptStep::Kind;

TEST(ScriptParse, ReadsEveryStepKind) {
  struct Case {
    const char* line;
    Kind kind;
    std::string path;
    std::string text;
    double seconds;
  };
  const Case cases[] = {
      {"wait 1.5", Kind::Wait, "", "", 1.5},
      {"wait-for MainUI/GoldNum", Kind::WaitFor, "MainUI/GoldNum", "", 10},
      {"wait-for //card1//cover 2.5", Kind::WaitFor, "//card1//cover", "", 2.5},
      {"advance 86400", Kind::Advance, "", "", 86400},
      {"background 30", Kind::Background, "", "", 30},
      {"click WinView/OkBtn", Kind::Click, "WinView/OkBtn", "", 0},
      {"key back", Kind::Key, "", "back", 0},
      {"expect-text MainUI/GoldNum 1,250", Kind::ExpectText, "MainUI/GoldNum", "1,250", 0},
      {"expect-text RootView/Title   Two  words ", Kind::ExpectText, "RootView/Title", "Two  words", 0},
      {R"(expect-text "Pay Out/Label" "say \"hi\"\nthere")", Kind::ExpectText, "Pay Out/Label", "say \"hi\"\nthere", 0},
      {R"(expect-text A/B "")", Kind::ExpectText, "A/B", "", 0},
      {"expect-text A/B #1 prize", Kind::ExpectText, "A/B", "", 0},
      {"expect-visible ScoreView", Kind::ExpectVisible, "ScoreView", "", 0},
      {"expect-hidden LoadingView", Kind::ExpectHidden, "LoadingView", "", 0},
      {"screenshot shots/score.png", Kind::Screenshot, "", "shots/score.png", 0},
      {"type player@example.com", Kind::Type, "", "player@example.com", 0},
      {R"(type "  two words ")", Kind::Type, "", "  two words ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ParsedScript parsed = ScriptRunner::Parse(c.line);
    if (std::string(c.line) == "expect-text A/B #1 prize") {
      // A "#" after a space starts a comment: the text is missing.
      EXPECT_FALSE(parsed.Ok());
      continue;
    }
    ASSERT_TRUE(parsed.Ok()) << parsed.errors.front();
    ASSERT_EQ(parsed.steps.size(), 1u);
    const ScriptStep& step = parsed.steps.front();
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.path, c.path);
    EXPECT_EQ(step.text, c.text);
    EXPECT_DOUBLE_EQ(step.seconds, c.seconds);
    EXPECT_EQ(step.line, 1);
  }
}

TEST(ScriptParse, ReadsDragPointsAndSteps) {
  ParsedScript parsed = ScriptRunner::Parse("drag //card1//cover 0.1,0.5 0.9,0.55\ndrag Wheel 0.5,0 0.5,1 4");
  ASSERT_TRUE(parsed.Ok()) << parsed.errors.front();
  ASSERT_EQ(parsed.steps.size(), 2u);
  const ScriptStep& a = parsed.steps[0];
  EXPECT_EQ(a.path, "//card1//cover");
  EXPECT_EQ(a.from, (Vec2{0.1f, 0.5f}));
  EXPECT_EQ(a.to, (Vec2{0.9f, 0.55f}));
  EXPECT_EQ(a.steps, ScriptRunner::DEFAULT_DRAG_STEPS);
  EXPECT_EQ(parsed.steps[1].steps, 4);
  EXPECT_EQ(parsed.steps[1].line, 2);
}

TEST(ScriptParse, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  ParsedScript parsed = ScriptRunner::Parse(
      "# the demo\n"
      "\n"
      "   wait 1   # settle\n"
      "\t\r\n"
      "click \"A #B\"  # a quoted # is part of the word\n"
      "#wait 2\n"
      "key back\r\n");
  ASSERT_TRUE(parsed.Ok()) << parsed.errors.front();
  ASSERT_EQ(parsed.steps.size(), 3u);
  EXPECT_EQ(parsed.steps[0].line, 3);
  EXPECT_EQ(parsed.steps[0].source, "wait 1");
  EXPECT_EQ(parsed.steps[1].line, 5);
  EXPECT_EQ(parsed.steps[1].path, "A #B");
  EXPECT_EQ(parsed.steps[2].line, 7);
  EXPECT_EQ(parsed.steps[2].kind, Kind::Key);
}

TEST(ScriptParse, ReportsEveryBadLineWithItsNumber) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"clik A", "unknown step \"clik\""},
      {"wait", "wait: SECONDS is missing"},
      {"wait soon", "wait: SECONDS must be a number of seconds, not \"soon\""},
      {"wait -1", "SECONDS must be a number"},
      {"wait 1 2", "wait: unexpected \"2\""},
      {"advance 1e999", "SECONDS must be a number"},
      {"wait-for", "wait-for: PATH is missing"},
      {"wait-for A later", "TIMEOUT must be a number of seconds, not \"later\""},
      {"click", "click: PATH is missing"},
      {"click A B", "click: unexpected \"B\""},
      {"click A/", "bad PATH \"A/\""},
      {"click A///B", "bad PATH"},
      {"click \"A", "click: a quote is not closed"},
      {"drag A 0.1,0.5", "the points are X,Y fractions"},
      {"drag A 0.1;0.5 1,1", "the points are X,Y fractions"},
      {"drag A 0,0 1,1 0", "STEPS must be a whole number from 1 to 1000"},
      {"drag A 0,0 1,1 2.5", "STEPS must be a whole number"},
      {"key home", "key: unknown key \"home\""},
      {"key", "key: the key is missing"},
      {"expect-text A", "expect-text: TEXT is missing"},
      {"expect-text A \"x\" y", "unexpected words after the quoted TEXT"},
      {"expect-visible", "expect-visible: PATH is missing"},
      {"expect-hidden A B", "expect-hidden: unexpected \"B\""},
      {"screenshot", "screenshot: FILE is missing"},
      {"screenshot shot.jpg", "FILE must end in .png"},
      {"screenshot /tmp/shot.png", "FILE is relative to the screenshot folder"},
      {"screenshot ../../x.png", "FILE may not leave the screenshot folder"},
      {"screenshot shots/../../x.png", "FILE may not leave the screenshot folder"},
      {"type", "type: TEXT is missing"},
      {"type \"\"", "type: TEXT is empty"},
      {"type \"a\" b", "unexpected words after the quoted TEXT"},
      {"admin", "admin: COMMAND is missing"},
      {"admin \"settle", "admin: a quote is not closed"},
  };
  std::string script = "wait 1\n";
  for (const Case& c : cases) script += std::string(c.line) + "\n";
  ParsedScript parsed = ScriptRunner::Parse(script);
  EXPECT_EQ(parsed.steps.size(), 1u);
  ASSERT_EQ(parsed.errors.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    EXPECT_THAT(parsed.errors[i], ::testing::StartsWith("line " + std::to_string(i + 2) + ": "));
    EXPECT_THAT(parsed.errors[i], ::testing::HasSubstr(cases[i].error));
  }
}

TEST(ScriptParse, AnAdminStepKeepsItsWordsForTheServer) {
  ParsedScript parsed = ScriptRunner::Parse("admin grant {visitor} USD 20\nadmin \"settle\" 1");
  ASSERT_TRUE(parsed.Ok()) << parsed.errors.front();
  ASSERT_EQ(parsed.steps.size(), 2u);
  EXPECT_EQ(parsed.steps[0].kind, Kind::Admin);
  EXPECT_THAT(parsed.steps[0].words, ElementsAre("grant", ScriptRunner::VISITOR_WORD, "USD", "20"));
  EXPECT_THAT(parsed.steps[1].words, ElementsAre("settle", "1"));
}

TEST(ScriptParse, TheErrorsNameTheStepsUsage) {
  ParsedScript parsed = ScriptRunner::Parse("drag A 1,1");
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_THAT(parsed.errors.front(), ::testing::HasSubstr("(drag PATH X1,Y1 X2,Y2 [STEPS])"));
}

TEST(ScriptParse, AMissingFileIsAnError) {
  auto parsed = ScriptRunner::ParseFile("/nonexistent/script.txt");
  ASSERT_FALSE(parsed);
  EXPECT_THAT(parsed.ErrorText(), ::testing::HasSubstr("/nonexistent/script.txt"));
}

TEST(ScriptParse, TheShippedScriptsParse) {
  for (const char* script : {"demo.txt", "wallet.txt"}) {
    SCOPED_TRACE(script);
    auto parsed = ScriptRunner::ParseFile(std::string(GLORVIN_SOURCE_DIR) + "/assets/scripts/" + script);
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    EXPECT_TRUE(parsed->Ok()) << parsed->errors.front();
    EXPECT_GT(parsed->steps.size(), 5u);
  }
}

}  // namespace
}  // namespace glorvin
