#include "runtime/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnwell {
namespace {

Result<int> evenHalf(int n) {
  if (n % 2 != 0) return refused("not even: " + std::to_string(n), 3);
  return n / 2;
}

TEST(Result, holdsTheValueOrTheRefusalWithItsOffset) {
  const Result<int> half = evenHalf(8);
  ASSERT_TRUE(half.ok());
  EXPECT_TRUE(static_cast<bool>(half));
  EXPECT_EQ(*half, 4);
  EXPECT_EQ(half.valueOr(-1), 4);

  const Result<int> odd = evenHalf(7);
  ASSERT_FALSE(odd.ok());
  EXPECT_FALSE(static_cast<bool>(odd));
  EXPECT_EQ(odd.why().message, "not even: 7");
  EXPECT_EQ(odd.why().offset, 3u);
  EXPECT_EQ(odd.valueOr(-1), -1);
}

TEST(Result, movesOutAValueThatCannotBeCopiedAndAReasonOfItsOwn) {
  Result<std::unique_ptr<int>> owned(std::make_unique<int>(5));
  ASSERT_TRUE(owned.ok());
  const std::unique_ptr<int> taken = std::move(owned).value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, 5);

  using Rows = std::vector<std::string>;
  Result<int, Rows> many(Rows{"row 2: no time", "row 5: no body"});
  ASSERT_FALSE(many.ok());
  const Rows rows = std::move(many).why();
  EXPECT_EQ(rows, (Rows{"row 2: no time", "row 5: no body"}));
}

Checked positive(int n) {
  if (n <= 0) return refused("must be above 0: " + std::to_string(n));
  return passed;
}

TEST(Checked, passesWithNothingOrRefusesWithWhy) {
  struct Case {
    int n;
    bool ok;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{{1, true, ""}, {0, false, "must be above 0: 0"}, {-4, false, "must be above 0: -4"}}) {
    SCOPED_TRACE(c.n);
    const Checked check = positive(c.n);
    EXPECT_EQ(check.ok(), c.ok);
    EXPECT_EQ(static_cast<bool>(check), c.ok);
    if (!c.ok) {
      EXPECT_EQ(check.why().message, c.message);
    }
  }
}

}  // namespace
}  // namespace tarnwell
