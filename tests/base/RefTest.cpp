#include "base/Ref.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/Lifetime.h"

namespace glorvin {
namespace {

struct Target {
  std::weak_ptr<const void> Guard() const { return life.Guard(); }
  Lifetime life;
};

TEST(Ref, AnswersItsTargetUntilTheTargetsLifeEnds) {
  Target target;
  const Ref<Target> link(&target);
  const Ref<Target> copy = link;
  EXPECT_EQ(link.Get(), &target);
  EXPECT_TRUE(link);
  target.life.End();
  for (const Ref<Target>* ref : {&link, &copy}) {
    EXPECT_EQ(ref->Get(), nullptr);
    EXPECT_EQ(ref->operator->(), nullptr);
    EXPECT_FALSE(*ref);
  }
  // A link made now is to the target's next life.
  EXPECT_EQ(Ref<Target>(&target).Get(), &target);
}

TEST(Ref, LinksAreEqualForTheSameLifeOfTheSameTarget) {
  Target a, b;
  const Ref<Target> first(&a);
  EXPECT_EQ(first, Ref<Target>(&a));
  EXPECT_FALSE(first == Ref<Target>(&b));
  EXPECT_EQ(Ref<Target>(), Ref<Target>(nullptr));
  a.life.End();
  // Gone, it is still that life's link; the same address in a new life is another target.
  EXPECT_EQ(first, first);
  EXPECT_FALSE(first == Ref<Target>(&a));
  EXPECT_TRUE(first == nullptr);
}

TEST(Ref, APointerWithAGuardOfAnotherObjectLivesAsLongAsThatObject) {
  struct Part {
    int value = 7;
  };
  auto owner = std::make_unique<Target>();
  Part part;
  const Ref<Part> link(&part, owner->Guard());
  EXPECT_EQ(link.Get(), &part);
  owner.reset();
  EXPECT_EQ(link.Get(), nullptr);
  // A null target makes an empty link, whatever the guard.
  Target alive;
  EXPECT_FALSE(Ref<Part>(nullptr, alive.Guard()));
}

}  // namespace
}  // namespace glorvin
