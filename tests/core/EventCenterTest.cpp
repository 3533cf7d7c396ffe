#include "core/EventCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventConst.h"
#include "support/TestRuntime.h"

namespace glorvin {
namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnEvent() { log->push_back(name); }
  void OnPick(int32_t n) { log->push_back(name + std::to_string(n)); }
  void OnUnpick(int32_t n, BallType b) { log->push_back(name + std::to_string(n) + (b == BallType::RED ? "r" : "b")); }
};

class EventCenterTest : public ::testing::Test {
 protected:
  test::TestRuntime t;
  std::vector<std::string> log;
};

TEST_F(EventCenterTest, TriggeringAnIdNobodyListensToDoesNothing) {
  EXPECT_NO_THROW(EventCenter::TriggerEvent(EventConst::ADD_COIN));
  EXPECT_NO_THROW(EventCenter::TriggerEvent(EventConst::PICK_NUMBER, 3));
}

TEST_F(EventCenterTest, ArgumentsReachListenersInRegistrationOrder) {
  Listener a{&log, "a"}, b{&log, "b"};
  Connection ca = EventCenter::StartListening(EventConst::UN_PICK_NUMBER, &a, &Listener::OnUnpick);
  Connection cb = EventCenter::StartListening(EventConst::UN_PICK_NUMBER, &b, &Listener::OnUnpick);
  EventCenter::TriggerEvent(EventConst::UN_PICK_NUMBER, 7, BallType::RED);
  EXPECT_EQ(log, (std::vector<std::string>{"a7r", "b7r"}));
}

TEST_F(EventCenterTest, TwiceRegisteredHandlerRunsTwiceAndOneStopLeavesOne) {
  Listener a{&log, "a"};
  Connection first = EventCenter::StartListening(EventConst::ADD_COIN, &a, &Listener::OnEvent);
  Connection second = EventCenter::StartListening(EventConst::ADD_COIN, &a, &Listener::OnEvent);
  EventCenter::TriggerEvent(EventConst::ADD_COIN);
  EXPECT_EQ(log.size(), 2u);
  EventCenter::StopListening(EventConst::ADD_COIN, &a, &Listener::OnEvent);
  log.clear();
  EventCenter::TriggerEvent(EventConst::ADD_COIN);
  EXPECT_EQ(log.size(), 1u);
  EventCenter::StopListening(EventConst::ADD_COIN, &a, &Listener::OnEvent);
  EXPECT_FALSE(EventCenter::Controller().HasListeners(EventConst::ADD_COIN));
  // Removing a handler that is not registered changes nothing.
  EXPECT_NO_THROW(EventCenter::StopListening(EventConst::ADD_COIN, &a, &Listener::OnEvent));
}

TEST_F(EventCenterTest, ChangesDuringATriggerTakeEffectFromTheNextTrigger) {
  Listener late{&log, "late"}, second{&log, "second"};
  int key = 0;
  Connection lateConnection;
  Connection firstConnection = EventCenter::StartListening<>(
      EventConst::ADD_MONEY, &key, std::function<void()>([&] {
        log.push_back("first");
        EventCenter::StopListening(EventConst::ADD_MONEY, &second, &Listener::OnEvent);
        if (EventCenter::Controller().ListenerCount(EventConst::ADD_MONEY) < 2)
          lateConnection = EventCenter::StartListening(EventConst::ADD_MONEY, &late, &Listener::OnEvent);
      }));
  Connection secondConnection = EventCenter::StartListening(EventConst::ADD_MONEY, &second, &Listener::OnEvent);
  EventCenter::TriggerEvent(EventConst::ADD_MONEY);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  EventCenter::TriggerEvent(EventConst::ADD_MONEY);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventCenterTest, AThrowingListenerDoesNotStopTheOthers) {
  Listener b{&log, "b"};
  int key = 0;
  Connection thrower = EventCenter::StartListening<int32_t>(
      EventConst::PICK_NUMBER, &key, std::function<void(int32_t)>([](int32_t) { throw std::runtime_error("boom"); }));
  Connection cb = EventCenter::StartListening(EventConst::PICK_NUMBER, &b, &Listener::OnPick);
  EXPECT_NO_THROW(EventCenter::TriggerEvent(EventConst::PICK_NUMBER, 4));
  EXPECT_EQ(log, (std::vector<std::string>{"b4"}));
}

TEST_F(EventCenterTest, SignatureMismatchesRaiseTheirMessagesAndChangeNothing) {
  Listener a{&log, "a"};
  Connection ca = EventCenter::StartListening(EventConst::CARD_UNLOCKED, &a, &Listener::OnEvent);
  try {
    Connection wrong = EventCenter::StartListening(EventConst::CARD_UNLOCKED, &a, &Listener::OnPick);
    FAIL() << "no exception";
  } catch (const EventException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Try to add not correct event 2. Current type is Callback<>, adding type is "
                                          "Callback<int>.",
                                          0),
              0u)
        << e.what();
  }
  try {
    EventCenter::StopListening(EventConst::CARD_UNLOCKED, &a, &Listener::OnPick);
    FAIL() << "no exception";
  } catch (const EventException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Remove listener 2\" failed, Current type is Callback<>, adding type is Callback<int>.");
  }
  try {
    EventCenter::TriggerEvent(EventConst::CARD_UNLOCKED, 1);
    FAIL() << "no exception";
  } catch (const EventException& e) {
    EXPECT_EQ(std::string(e.what()), "TriggerEvent 2 error: types of parameters are not match.");
  }
  EventCenter::TriggerEvent(EventConst::CARD_UNLOCKED);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(EventCenterTest, AnIdFreedOfListenersTakesAnotherSignature) {
  Listener a{&log, "a"};
  Connection plain = EventCenter::StartListening(EventConst::PICK_NUMBER, &a, &Listener::OnEvent);
  EventCenter::StopListening(EventConst::PICK_NUMBER, &a, &Listener::OnEvent);
  Connection picking = EventCenter::StartListening(EventConst::PICK_NUMBER, &a, &Listener::OnPick);
  EventCenter::TriggerEvent(EventConst::PICK_NUMBER, 9);
  EXPECT_EQ(log, (std::vector<std::string>{"a9"}));
}

TEST_F(EventCenterTest, ListenersDoNotLeakBetweenRuntimes) {
  Listener a{&log, "a"};
  // Kept past its runtime: dropping it afterwards is harmless.
  Connection kept;
  {
    test::TestRuntime other;
    kept = EventCenter::StartListening(EventConst::ADD_COIN, &a, &Listener::OnEvent);
  }
  EventCenter::TriggerEvent(EventConst::ADD_COIN);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventCenterTest, ARegistrationEndsWithItsConnectionEvenInTheMiddleOfATrigger) {
  Listener a{&log, "a"}, b{&log, "b"};
  Connection cb;
  Connection ca =
      EventCenter::StartListening<>(EventConst::ADD_COIN, &a, std::function<void()>([&] {
                                      log.push_back("a");
                                      cb.Disconnect();  // b's owner goes away while the event is being delivered
                                    }));
  cb = EventCenter::StartListening(EventConst::ADD_COIN, &b, &Listener::OnEvent);
  EventCenter::TriggerEvent(EventConst::ADD_COIN);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_EQ(EventCenter::Controller().ListenerCount(EventConst::ADD_COIN), 1u);

  // A connection outlives a StopListening of its registration without touching another one.
  Connection again = EventCenter::StartListening(EventConst::ADD_COIN, &b, &Listener::OnEvent);
  EventCenter::StopListening(EventConst::ADD_COIN, &b, &Listener::OnEvent);
  Connection newer = EventCenter::StartListening(EventConst::ADD_COIN, &b, &Listener::OnEvent);
  again.Disconnect();
  log.clear();
  EventCenter::TriggerEvent(EventConst::ADD_COIN);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

  // The last connection gone frees the id for another signature.
  ca.Disconnect();
  newer.Disconnect();
  EXPECT_FALSE(EventCenter::Controller().HasListeners(EventConst::ADD_COIN));
  Connection picking = EventCenter::StartListening(EventConst::ADD_COIN, &a, &Listener::OnPick);
  EventCenter::TriggerEvent(EventConst::ADD_COIN, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a5"}));
}

}  // namespace
}  // namespace glorvin
