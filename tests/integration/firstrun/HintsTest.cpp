// The main screen's hints against the local server, through the app's wiring: each shows once, at
// the moment a new visitor first meets what it points at (the scratch card when the guide closes,
// the cash counter when cash first lands outside the guide, the slot tab when tokens first
// arrive), and once dismissed its stored flag keeps it away.

#include <gtest/gtest.h>

#include <string>

#include "FirstRunSession.h"
#include "core/Archive.h"

namespace glorvin::test {
namespace {

class Hints : public FirstRunSession {
 protected:
  // Cash on the first two days, tokens on the third.
  static constexpr const char* CASH_THEN_TOKENS_PLAN =
      R"({"signin": {"doubled": false, "resetOnMiss": false,
                     "days": [{"currency": "USD", "amount": 0.5}, {"currency": "USD", "amount": 0.25},
                              {"currency": "LUCKY_SLOT", "amount": 2}]}})";
  // The next day's calendar, its day claimed and collected, the reward view gone.
  std::string ClaimTomorrow() {
    return NextDay() +
           "wait-for //SignView//claimBtn 10\nwait 1\nclick //SignView//claimBtn\nwait-for WinView 5\nwait 3.2\n"
           "click WinView\nexpect-hidden WinView\nwait 2.5\n";
  }
};

TEST_F(Hints, EachShowsOnceWhenTheVisitorFirstMeetsWhatItPointsAt) {
  StartClient(CASH_THEN_TOKENS_PLAN);
  // The guide's own cash is not the first cash outside it.
  ASSERT_EQ(Play(PASS_GUIDE + std::string("wait 1\nexpect-hidden //Guid1\nexpect-hidden //Guid2\n")), 0) << output;
  EXPECT_FALSE(Archive::NEED_GUID_PLAY) << "the scratch card's hint is dismissed for good";
  EXPECT_TRUE(Archive::NEED_GUID_MONEY);

  // Cash from the calendar: the hint waits for the calendar to close.
  ASSERT_EQ(Play(ClaimTomorrow() + "expect-hidden //Guid2\nclick //SignView//closeBtn\nexpect-hidden SignView\n"
                                   "wait-for //Guid2//MeiYuanBtn 5\nexpect-text //Guid2//MeiYuanNun 1.5\n"
                                   "expect-hidden //Guid3\nscreenshot cash-hint.png\n"
                                   "click //Guid2//MeiYuanBtn\nexpect-hidden //Guid2\n"),
            0)
      << output;
  EXPECT_FALSE(Archive::NEED_GUID_MONEY);

  // More cash the next day: the cash hint stays away; the first tokens bring the slot hint.
  ASSERT_EQ(
      Play(ClaimTomorrow() + "click //SignView//closeBtn\nwait 1\nexpect-hidden //Guid2\nexpect-hidden //Guid3\n"), 0)
      << output;
  ASSERT_EQ(
      Play(ClaimTomorrow() + "expect-hidden //Guid3\nclick //SignView//closeBtn\n"
                             "wait-for //Guid3//closeBtn 5\nexpect-text //Guid3//numText 2\nclick //Guid3//closeBtn\n"
                             "expect-hidden //Guid3\n"),
      0)
      << output;
  EXPECT_FALSE(Archive::NEED_GUID_SLOT);
  EXPECT_EQ(Text("MainUI/TopUI/MeiYuanBtn/MeiYuanNun"), "1.75");
}

}  // namespace
}  // namespace glorvin::test
