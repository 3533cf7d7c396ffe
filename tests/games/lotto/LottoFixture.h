#pragma once
// The view layer with the lotto's components, and pieces of the lotto built from their shipped
// templates on the root canvas, without a server: a ticket row, a panel, the whole game view.

#include <gtest/gtest.h>

#include <string>

#include "games/lotto/LettoGameModule.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/templates/TemplateLibrary.h"
#include "ui/UiFixture.h"
#include "wire/AccountRecords.h"
#include "wire/LettoRecords.h"

namespace glorvin::test {

class LottoFixture : public ::testing::Test, public UiFixture {
 protected:
  LottoFixture() { LettoGameModule::Install(runtime()); }

  // The template's tree under the root canvas, its hooks run; its component T.
  template <class T>
  T& Build(const std::string& path) {
    auto made = templates().Instantiate(path, &scene().RootCanvas());
    EXPECT_TRUE(made) << made.ErrorText();
    Node* node = made ? *made : &scene().RootCanvas().CreateChild("missing");
    node->SetActive(true);
    Frames(1);
    T* component = node->GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  static LettoNumber Ticket(std::vector<int32_t> blue, int32_t red, std::string period = "20260101-000100") {
    LettoNumber ticket;
    ticket.period = std::move(period);
    ticket.blueNumbers = std::move(blue);
    ticket.redNumber = red;
    return ticket;
  }
  static AssetsData Level(const std::string& currency, float amount, const std::string& id = "") {
    AssetsData level;
    level.currencyCode = currency;
    level.amount = amount;
    level.id = id;
    return level;
  }
  // The levels of the local server's default plan, lowest first.
  static std::vector<AssetsData> PlanLevels() {
    return {Level("GOLD", 200, "0+1"), Level("GOLD", 1000, "2+0"), Level("USD", 0.5f, "3+0"),
            Level("USD", 5, "4+0"),    Level("USD", 100, "5+0"),   Level("USD", 1000, "5+1")};
  }
};

}  // namespace glorvin::test
