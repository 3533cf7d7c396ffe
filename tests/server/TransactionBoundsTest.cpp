// The account server's bound on what each transaction code may move: the slot machine and the
// wheel draw their prizes on the device, so their credits stop at the largest prize of the
// strategy the server serves, and a slot token payment at the dearest token spin.

#include <gtest/gtest.h>

#include <string>

#include "server/ServerFixture.h"

namespace glorvin::server::test {
namespace {

class TransactionBoundsTest : public ServerFixture {
 protected:
  struct Row {
    const char* code;
    const char* amount;
    const char* asset;
    int32_t reply;
  };
  void Check(const std::string& token, const Row& row) {
    const Reply reply = Change(token, row.amount, row.asset, row.code);
    EXPECT_EQ(reply.code, row.reply) << row.code << " " << row.amount << " " << row.asset << ": " << reply.msg;
  }
};

TEST_F(TransactionBoundsTest, TheShippedStrategiesBoundTheSlotAndTheWheel) {
  Start();
  const Session session = Login("gaid-bounds");
  ASSERT_EQ(Change(session.token, "12", "LUCKY_SLOT", "20001").code, 0);
  // The shipped slot pays coins up to 500,000 (its last prize, never drawn, still counts) and
  // takes 5 tokens a spin; the wheel pays coins up to 80,000 and cash up to 1,000.
  const Row rows[] = {
      {"20301", "500000", "GOLD", 0},     {"20301", "500001", "GOLD", 2008},   {"20301", "0.01", "USD", 2008},
      {"20301", "1", "LUCKY_SLOT", 2008}, {"20301", "-5", "LUCKY_SLOT", 0},    {"20301", "-6", "LUCKY_SLOT", 2008},
      {"20301", "-1", "GOLD", 2008},      {"20301", "0", "GOLD", 0},           {"20302", "500000", "GOLD", 0},
      {"20302", "500001", "GOLD", 2008},  {"20302", "-5", "LUCKY_SLOT", 2008}, {"20101", "80000", "GOLD", 0},
      {"20101", "80001", "GOLD", 2008},   {"20101", "1000", "USD", 0},         {"20102", "1000.01", "USD", 2008},
      {"00000", "0", "GOLD", 0},          {"00000", "1", "GOLD", 2008},        {"20001", "900000", "GOLD", 0},
  };
  for (const Row& row : rows) Check(session.token, row);
  // Only what was accepted moved.
  EXPECT_EQ(Balance(session.token, "GOLD"), 500000 + 500000 + 80000 + 900000);
  EXPECT_EQ(Balance(session.token, "LUCKY_SLOT"), 7);
  EXPECT_EQ(Balance(session.token, "USD"), 1000);
}

TEST_F(TransactionBoundsTest, CashPrizesBoundTheVisitorsCurrencyAndAGameNotServedPaysNothing) {
  options.planText = R"({"currency": "BRL"})";
  options.strategyText = R"({"items": [{"business_code": "slot_cash", "version_id": "v1", "variables": [
      {"var_key": "slot_cash", "var_value": {"rate": 100, "configs": [], "slots": [
        {"id": "1", "amount": "2.5", "currencyCode": "USD", "weight": 1, "awardType": 8}]}}]}]})";
  Start();
  const Session session = Login("gaid-bounds");
  const Row rows[] = {
      {"20301", "2.5", "BRL", 0},   {"20301", "2.51", "BRL", 2008},
      {"20301", "1", "GOLD", 2008}, {"20301", "-1", "LUCKY_SLOT", 2008},  // no token spins in this strategy
      {"20101", "1", "GOLD", 2008},                                       // no wheel served
  };
  for (const Row& row : rows) Check(session.token, row);
  EXPECT_FLOAT_EQ(Balance(session.token, "BRL"), 2.5f);
}

}  // namespace
}  // namespace glorvin::server::test
