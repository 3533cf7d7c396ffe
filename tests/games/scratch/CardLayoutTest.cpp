// The symbol grid and the card face: three lucky symbols on a winning card and no small prize;
// one or two on any other, with the small prize on a cell of its own; the small prize's icon,
// amount and colour by its kind; the plate's big prize; the themes of the session's bag.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ScratchFixture.h"
#include "base/Random.h"
#include "core/AppConfig.h"
#include "core/ColorConfig.h"
#include "games/scratch/Card.h"
#include "games/scratch/CardItem.h"
#include "games/scratch/CardLayout.h"
#include "games/scratch/ScratchTheme.h"
#include "net/DataScript.h"
#include "scene/Text.h"
#include "scene/UIImage.h"
#include "scene/templates/TemplateLibrary.h"

namespace glorvin::test {
namespace {

GameServerLuckyScratch CardOf(bool hit, const std::string& smallCurrency = "GOLD", float smallAmount = 1500,
                              const std::string& bigCurrency = "GOLD", float bigAmount = 50000) {
  GameServerLuckyScratch card;
  card.award = {0, bigCurrency, bigAmount, 0, "big", hit};
  card.awardExt = {0, smallCurrency, smallAmount, 0, "small", false};
  return card;
}

class CardLayoutTest : public ScratchFixture {
 protected:
  CardLayoutTest() {
    auto made = templates().Instantiate("Games/ScratchCard", &scene().RootCanvas());
    EXPECT_TRUE(made) << made.ErrorText();
    cardNode = *made;
    layout = cardNode->GetComponentInChildren<CardLayout>();
    face = cardNode->GetComponent<Card>();
    runtime().Get<DataScript>().RandomNum = 4;
  }

  // What a cell shows.
  struct Shown {
    bool symbol = false;
    std::string sprite;
    bool grey = false;
    bool lit = false;
    bool bouncing = false;
    bool reward = false;
  };
  std::vector<Shown> Cells() const {
    std::vector<Shown> cells;
    for (CardItem* item : layout->cardList) {
      Shown s;
      s.symbol = item->randomImage->GetNode().ActiveSelf();
      s.sprite = item->randomImage->SpriteName();
      s.grey = item->randomImage->material == ImageMaterial::Grey;
      s.lit = item->HasBackgroundOverride();
      s.bouncing = item->IsBouncing();
      s.reward = item->rewardImage->GetNode().ActiveSelf();
      cells.push_back(s);
    }
    return cells;
  }
  static int Count(const std::vector<Shown>& cells, bool Shown::*flag) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [flag](const Shown& s) { return s.*flag; }));
  }

  Node* cardNode = nullptr;
  CardLayout* layout = nullptr;
  Card* face = nullptr;
};

TEST_F(CardLayoutTest, TheGridHasNineCellsInGridOrder) {
  ASSERT_EQ(layout->cardList.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(layout->cardList[i]->GetNode().Name(), "Cell" + std::to_string(i + 1));
  // Row by row from the top left.
  EXPECT_LT(layout->cardList[0]->GetNode().WorldPosition().x, layout->cardList[1]->GetNode().WorldPosition().x);
  EXPECT_GT(layout->cardList[0]->GetNode().WorldPosition().y, layout->cardList[3]->GetNode().WorldPosition().y);
}

TEST_F(CardLayoutTest, LuckySymbolsAndTheSmallPrizeFollowTheRules) {
  const std::string lucky = ScratchTheme::Symbol(4, 0);
  const std::set<std::string> others = {ScratchTheme::Symbol(4, 1), ScratchTheme::Symbol(4, 2),
                                        ScratchTheme::Symbol(4, 3), ScratchTheme::Symbol(4, 4)};
  std::set<int> luckyCounts;
  for (uint64_t seed = 1; seed <= 120; ++seed) {
    runtime().Get<Random>().Seed(seed);
    const bool hit = seed % 3 == 0;
    SCOPED_TRACE("seed " + std::to_string(seed) + (hit ? " hit" : " no hit"));
    layout->BeginLayout(CardOf(hit));
    const std::vector<Shown> cells = Cells();
    const std::vector<int> luckyCells = layout->LuckyCells();
    int luckyShown = 0;
    for (const Shown& s : cells) {
      if (s.sprite == lucky) {
        ++luckyShown;
        EXPECT_TRUE(s.symbol);
        EXPECT_FALSE(s.grey);
        EXPECT_TRUE(s.lit);
        EXPECT_TRUE(s.bouncing);
      } else if (s.symbol) {
        // Every other symbol is one of the theme's four others, grey and still.
        EXPECT_TRUE(others.count(s.sprite)) << s.sprite;
        EXPECT_TRUE(s.grey);
        EXPECT_FALSE(s.lit);
        EXPECT_FALSE(s.bouncing);
      }
    }
    EXPECT_EQ(luckyShown, static_cast<int>(luckyCells.size()));
    if (hit) {
      EXPECT_EQ(luckyShown, 3);
      EXPECT_EQ(Count(cells, &Shown::reward), 0);
      EXPECT_EQ(Count(cells, &Shown::symbol), 9);
    } else {
      EXPECT_TRUE(luckyShown == 1 || luckyShown == 2) << luckyShown;
      luckyCounts.insert(luckyShown);
      ASSERT_EQ(Count(cells, &Shown::reward), 1);
      ASSERT_NE(layout->hitObj, nullptr);
      const auto at =
          std::find(layout->cardList.begin(), layout->cardList.end(), layout->hitObj) - layout->cardList.begin();
      EXPECT_TRUE(cells[at].reward);
      EXPECT_FALSE(cells[at].symbol) << "the small prize takes the symbol's place";
      EXPECT_EQ(std::count(luckyCells.begin(), luckyCells.end(), static_cast<int>(at)), 0) << "never on a lucky cell";
      const Vec3 pos = layout->GetHitPos();
      EXPECT_EQ(pos, layout->hitObj->GetNode().WorldPosition());
    }
  }
  EXPECT_EQ(luckyCounts, (std::set<int>{1, 2}));
}

TEST_F(CardLayoutTest, ANewLayoutClearsThePreviousOne) {
  runtime().Get<Random>().Seed(3);
  layout->BeginLayout(CardOf(false));
  layout->BeginLayout(CardOf(true));
  const std::vector<Shown> cells = Cells();
  EXPECT_EQ(Count(cells, &Shown::reward), 0);
  EXPECT_EQ(Count(cells, &Shown::lit), 3);
  EXPECT_EQ(Count(cells, &Shown::bouncing), 3);
  // Without a card nothing changes.
  layout->BeginLayout(std::nullopt);
  EXPECT_EQ(Count(Cells(), &Shown::lit), 3);
}

TEST_F(CardLayoutTest, TheSmallPrizeShowsByItsKind) {
  struct Case {
    std::string currency;
    float amount;
    std::string sprite;
    std::string text;
    Color color;
  };
  const Color money = AppConfig::Instance().moneyColor;
  const Case cases[] = {
      {"USD", 0.05f, "icon/cash", "0.05", money},
      {"USD", 2, "icon/cash", "2", money},
      {"LUCKY_SLOT", 3, "icon/token", "3", CardLayout::COIN_COLOR},
      {"GOLD", 1500, ScratchTheme::JINBI, "1,500", CardLayout::COIN_COLOR},
      {"GOLD", 12345.6f, ScratchTheme::JINBI, "12,346", CardLayout::COIN_COLOR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency + " " + c.text);
    layout->BeginLayout(CardOf(false, c.currency, c.amount));
    ASSERT_NE(layout->hitObj, nullptr);
    EXPECT_EQ(layout->hitObj->rewardImage->SpriteName(), c.sprite);
    EXPECT_EQ(layout->hitObj->rewardText->text, c.text);
    EXPECT_EQ(layout->hitObj->rewardText->color, c.color);
  }
  // A kind the game does not know: the coupon icon and the text as it was.
  for (CardItem* item : layout->cardList) item->rewardText->text = "as it was";
  layout->BeginLayout(CardOf(false, "EUR", 9));
  ASSERT_NE(layout->hitObj, nullptr);
  EXPECT_EQ(layout->hitObj->rewardImage->SpriteName(), ScratchTheme::COUPON);
  EXPECT_TRUE(layout->hitObj->rewardImage->GetNode().ActiveSelf());
  EXPECT_EQ(layout->hitObj->rewardText->text, "as it was");
}

TEST_F(CardLayoutTest, ThePlateShowsTheBigPrizeInItsForm) {
  struct Case {
    std::string currency;
    float amount;
    std::string icon;
    std::string text;
  };
  const Case cases[] = {
      {"USD", 5, "icon/cash", "5"},
      {"USD", 0.5f, "icon/cash", "0.5"},
      {"GOLD", 50000, "icon/coin", "50,000"},
      {"LUCKY_SLOT", 1200, "icon/coin", "1,200"},
  };
  DataScript& session = runtime().Get<DataScript>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    session.RandomNum = 7;
    face->ShowCover(CardOf(false, "GOLD", 1, c.currency, c.amount));
    EXPECT_EQ(face->iconImage->SpriteName(), c.icon);
    EXPECT_EQ(face->amountText->text, c.text);
    EXPECT_EQ(face->bgImage->color, ColorConfig::cardColors[6]);
  }
}

TEST_F(CardLayoutTest, EachNewCoverDrawsTheNextThemeOfTheBag) {
  DataScript& session = runtime().Get<DataScript>();
  session.InitRandom();
  std::set<int> themes;
  for (int i = 0; i < ScratchTheme::COUNT; ++i) {
    face->RefreshCover();
    const int n = session.RandomNum;
    themes.insert(n);
    EXPECT_EQ(face->scratcher->foregroundMap, runtime().Get<SpriteLibrary>().Get(ScratchTheme::Cover(n)));
    EXPECT_EQ(face->scratcher->paintCanvas->texture, face->scratcher->foregroundMap) << "shown at once";
    EXPECT_EQ(face->faceImage->SpriteName(), ScratchTheme::Face(n));
  }
  EXPECT_EQ(themes.size(), 10u) << "ten covers in a row show the ten themes";
  // The grid follows the theme drawn last.
  layout->BeginLayout(CardOf(true));
  EXPECT_EQ(layout->cardList[layout->LuckyCells().front()]->randomImage->SpriteName(),
            ScratchTheme::Symbol(session.RandomNum, 0));
}

TEST_F(CardLayoutTest, ACardTweensItsHeightAndScaleIntoPlace) {
  cardNode->SetLocalPosition({0, 200, 0});
  cardNode->SetLocalScale({0.9f, 0.9f, 1});
  face->Tween({50, 70, 0}, {1, 1, 1});
  Frames(3);  // still in the delay
  EXPECT_EQ(cardNode->LocalPosition().y, 200);
  Frames(20);
  EXPECT_FLOAT_EQ(cardNode->LocalPosition().y, 70);
  EXPECT_FLOAT_EQ(cardNode->LocalPosition().x, 0) << "only the height moves";
  EXPECT_FLOAT_EQ(cardNode->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(cardNode->LocalScale().y, 1);
}

}  // namespace
}  // namespace glorvin::test
