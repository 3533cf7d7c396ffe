/*
 * Checks how a promise settles and how its outcome travels along a chain. The tests build a chain
 * on a pending promise, settle the source by hand with Resolve or Reject, and look at the effect
 * on the very next lines, so handlers are expected to run synchronously inside the settling call;
 * no clock or scheduler is stepped. Copies of a promise share one state, which is why a handler
 * can return a promise the test settles later.
 */
#include "async/Promise.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestRuntime.h"

namespace glorvin {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::Pointwise;

TEST(Promise, ThenChainsTransformTheValueInOrder) {
  Promise<int> source;
  std::vector<std::string> seen;
  // The result type follows the last handler's return type, here std::string. Resolving with 21
  // gives 42 after the first handler and "42!" after the second.
  Promise<std::string> text = source.Then([](int v) { return v * 2; }).Then([&](int v) {
    seen.push_back("doubled " + std::to_string(v));
    return std::to_string(v) + "!";
  });
  Promise<void> last = text.Then([&](const std::string& s) { seen.push_back(s); });
  EXPECT_TRUE(last.IsPending());
  source.Resolve(21);
  EXPECT_THAT(seen, ElementsAre("doubled 42", "42!"));
  EXPECT_TRUE(last.IsResolved());
  EXPECT_EQ(text.Value(), "42!");
}

TEST(Promise, AThenReturningAPromiseIsFollowedSoTheChainStaysFlat) {
  Promise<int> first;
  Promise<std::string> inner;
  // The handler returns a promise, yet the chain is a Promise<std::string> and not a promise of a
  // promise. It stays pending after first resolves, until inner settles too.
  Promise<std::string> chained = first.Then([&](int) { return inner; });
  std::string got;
  chained.Then([&](const std::string& s) { got = s; });
  first.Resolve(1);
  EXPECT_TRUE(chained.IsPending());
  inner.Resolve("late");
  EXPECT_EQ(got, "late");

  Promise<void> a;
  Promise<void> b;
  bool done = false;
  // The same rule for void promises. The lambda returns a copy of b, and resolving b afterwards
  // still reaches the chain.
  a.Then([&] { return b; }).Then([&] { done = true; });
  a.Resolve();
  EXPECT_FALSE(done);
  b.Resolve();
  EXPECT_TRUE(done);
}

TEST(Promise, ARejectionSkipsThenHandlersUntilACatch) {
  Promise<int> source;
  bool thenRan = false;
  std::string caught;
  // The error has to cross two promises of different types, Promise<int> and then Promise<void>,
  // before it reaches the Catch.
  source
      .Then([&](int v) {
        thenRan = true;
        return v;
      })
      .Then([&](int) { thenRan = true; })
      .Catch([&](const Error& e) { caught = e.message; });
  source.Reject("no network");
  EXPECT_FALSE(thenRan);
  EXPECT_EQ(caught, "no network");
}

TEST(Promise, CatchEitherRecoversWithAValueOrEndsInAVoidPromise) {
  Promise<int> failing;
  // A handler that returns an int keeps the promise an int: the rejection turns into the value -1,
  // while passing's 5 goes through with its handler unused.
  Promise<int> recovered = failing.Catch([](const Error&) { return -1; });
  Promise<int> passing;
  Promise<int> untouched = passing.Catch([](const Error&) { return -1; });
  Promise<void> settled = Promise<int>::Rejected(Error{"x"}).Catch([](const Error&) {});
  failing.Reject("bad");
  passing.Resolve(5);
  EXPECT_EQ(recovered.Value(), -1);
  EXPECT_EQ(untouched.Value(), 5);
  EXPECT_TRUE(settled.IsResolved());

  // A recovering handler may hand back a promise.
  Promise<int> later;
  Promise<int> viaPromise = Promise<int>::Rejected(Error{"y"}).Catch([&](const Error&) { return later; });
  EXPECT_TRUE(viaPromise.IsPending());
  later.Resolve(9);
  EXPECT_EQ(viaPromise.Value(), 9);
}

// Runs one check over Then, Catch and Finally. Finally keeps the int type, so that row adds an
// empty Then to turn its result into the Promise<void> that build must return; the rejection skips
// this extra handler.
TEST(Promise, AThrowingHandlerRejectsThePromiseItWouldHaveSettled) {
  struct Case {
    const char* name;
    std::function<Promise<void>(Promise<int>&)> build;
    // A Catch handler runs only on a rejection, so its row has to reject the source, while the
    // other rows resolve it.
    bool rejectSource;
  };
  const Case cases[] = {
      {"then", [](Promise<int>& p) { return p.Then([](int) { throw std::runtime_error("then threw"); }); }, false},
      {"catch", [](Promise<int>& p) { return p.Catch([](const Error&) { throw std::runtime_error("catch threw"); }); },
       true},
      {"finally",
       [](Promise<int>& p) { return p.Finally([] { throw std::runtime_error("finally threw"); }).Then([](int) {}); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Promise<int> source;
    Promise<void> result = c.build(source);
    if (c.rejectSource) {
      source.Reject("first");
    } else {
      source.Resolve(1);
    }
    ASSERT_TRUE(result.IsRejected());
    // In the catch row the source was rejected with "first", so finding "threw" shows that the
    // handler's exception replaced the original error.
    EXPECT_THAT(result.GetError().message, HasSubstr("threw"));
  }
}

TEST(Promise, HandlersAddedAfterSettlementRunAtOnceAndTheFirstOutcomeWins) {
  Promise<int> p;
  p.Resolve(3);
  p.Reject("too late");
  p.Resolve(4);
  int got = 0;
  p.Then([&](int v) { got = v; });
  EXPECT_EQ(got, 3);
  EXPECT_TRUE(p.IsResolved());

  Promise<void> r = Promise<void>::Rejected(Error{"early"});
  r.Resolve();
  std::string caught;
  r.Catch([&](const Error& e) { caught = e.message; });
  EXPECT_EQ(caught, "early");
}

TEST(Promise, HandlersRunInTheOrderTheyWereAddedAndMayAddMore) {
  Promise<void> p;
  std::vector<int> order;
  p.Then([&] {
    order.push_back(1);
    // The inner handler runs inside this call, before the outer loop of handlers reaches the
    // second one, hence 1, 3, 2 and not 1, 2, 3.
    p.Then([&] { order.push_back(3); });  // already settled: runs now
  });
  p.Then([&] { order.push_back(2); });
  p.Resolve();
  EXPECT_THAT(order, ElementsAre(1, 3, 2));
}

TEST(Promise, FinallyRunsOnBothOutcomesAndPassesTheOutcomeOn) {
  int runs = 0;
  Promise<int> ok;
  Promise<int> ko;
  Promise<int> okAfter = ok.Finally([&] { ++runs; });
  Promise<int> koAfter = ko.Finally([&] { ++runs; });
  ok.Resolve(8);
  ko.Reject("bad");
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(okAfter.Value(), 8);
  EXPECT_EQ(koAfter.GetError().message, "bad");
}

TEST(Promise, ProgressReachesHandlersAndChainedPromisesWhilePending) {
  Promise<int> source;
  Promise<std::string> inner;
  // While source is pending its progress flows to chained. Once source has resolved, chained
  // follows inner, so 0.75 arrives but source's 0.9 does not.
  Promise<std::string> chained = source.Then([&](int) { return inner; });
  std::vector<float> direct;
  std::vector<float> down;
  source.Progress([&](float p) { direct.push_back(p); });
  chained.Progress([&](float p) { down.push_back(p); });
  source.ReportProgress(0.25f);
  source.ReportProgress(0.5f);
  source.Resolve(1);
  source.ReportProgress(0.9f);  // settled: ignored
  inner.ReportProgress(0.75f);  // the promise the handler returned reports through
  inner.Resolve("x");
  inner.ReportProgress(1.0f);
  EXPECT_THAT(direct, ElementsAre(0.25f, 0.5f));
  EXPECT_THAT(down, ElementsAre(0.25f, 0.5f, 0.75f));
}

TEST(Promise, AllGathersValuesInListOrderWhateverOrderTheyArriveIn) {
  Promise<int> a;
  Promise<int> b;
  Promise<int> c;
  auto all = Promise<int>::All({a, b, c});
  // The values arrive as 3, 1, 2 and come out as 1, 2, 3: a value's place is fixed by its position
  // in the list.
  c.Resolve(3);
  a.Resolve(1);
  EXPECT_TRUE(all.IsPending());
  b.Resolve(2);
  ASSERT_TRUE(all.IsResolved());
  EXPECT_THAT(all.Value(), ElementsAre(1, 2, 3));
}

TEST(Promise, AllRejectsWithTheFirstRejection) {
  Promise<void> a;
  Promise<void> b;
  Promise<void> c;
  Promise<void> all = Promise<void>::All({a, b, c});
  a.Resolve();
  b.Reject("b failed");
  c.Reject("c failed");
  ASSERT_TRUE(all.IsRejected());
  EXPECT_EQ(all.GetError().message, "b failed");
}

TEST(Promise, AllOfNothingResolvesAtOnce) {
  // With no parts, nothing would ever settle the result later, so it has to be resolved on return.
  EXPECT_TRUE(Promise<void>::All({}).IsResolved());
  auto values = Promise<int>::All({});
  ASSERT_TRUE(values.IsResolved());
  EXPECT_TRUE(values.Value().empty());
}

TEST(Promise, AllReportsTheMeanProgressOfItsParts) {
  Promise<void> a;
  Promise<void> b;
  Promise<void> all = Promise<void>::All({a, b});
  std::vector<float> seen;
  all.Progress([&](float p) { seen.push_back(p); });
  // A part that has not reported counts as 0 and a resolved one as 1: (0.5 + 0) / 2 = 0.25, (0.5 +
  // 0.5) / 2 = 0.5, then (1 + 0.9) / 2 = 0.95. Resolving a sends no report of its own, so three
  // values are seen and not four.
  a.ReportProgress(0.5f);
  b.ReportProgress(0.5f);
  a.Resolve();
  b.ReportProgress(0.9f);
  EXPECT_THAT(seen, Pointwise(FloatNear(1e-6f), std::vector<float>{0.25f, 0.5f, 0.95f}));
}

TEST(Promise, DoneLogsARejectionNobodyHandled) {
  test::TestRuntime t;
  Promise<int> handled;
  Promise<int> unhandled;
  std::string caught;
  int value = 0;
  handled.Done(
      t.log(), [&](int v) { value = v; }, [&](const Error& e) { caught = e.message; });
  // Without an error handler the rejection goes to the log that was passed in.
  unhandled.Done(t.log(), [&](int v) { value = v; });
  handled.Reject("seen");
  unhandled.Reject("lost reply");
  EXPECT_EQ(caught, "seen");
  EXPECT_EQ(value, 0);
  ASSERT_EQ(t.errors.size(), 1u);
  EXPECT_THAT(t.errors[0], HasSubstr("lost reply"));

  Promise<void> throwing;
  // Done ends the chain, so there is no further promise to carry the exception and it must be
  // logged instead.
  throwing.Done(t.log(), [] { throw std::runtime_error("handler broke"); });
  throwing.Resolve();
  ASSERT_EQ(t.errors.size(), 2u);
  EXPECT_THAT(t.errors[1], HasSubstr("handler broke"));
}

}  // namespace
}  // namespace glorvin
