#include "plot/LabelPlacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace tarnwell {
namespace {

const PageRect bounds{0, 0, 400, 400};
constexpr double degree = 3.141592653589793 / 180;

PageSegment lineAt(double angle) {
  const PagePoint c{200, 200};
  const double dx = 150 * std::cos(angle * degree), dy = 150 * std::sin(angle * degree);
  return {{c.x - dx, c.y - dy}, {c.x + dx, c.y + dy}};
}

TEST(ClipSegment, KeepsThePartInsideTheRectangle) {
  const PageRect r{10, 10, 20, 20};
  struct Case {
    PageSegment segment;
    bool inside;
    PageSegment clipped;
  };
  const Case cases[] = {
      {{{12, 12}, {18, 15}}, true, {{12, 12}, {18, 15}}},   // wholly inside
      {{{0, 15}, {30, 15}}, true, {{10, 15}, {20, 15}}},    // across
      {{{0, 0}, {30, 30}}, true, {{10, 10}, {20, 20}}},     // through two corners
      {{{15, 15}, {15, 40}}, true, {{15, 15}, {15, 20}}},   // out through the bottom
      {{{0, 25}, {30, 25}}, false, {}},                      // below, parallel
      {{{0, 0}, {5, 30}}, false, {}},                        // beside
      {{{21, 0}, {30, 9}}, false, {}},                       // past the corner
      {{{20, 0}, {20, 30}}, true, {{20, 10}, {20, 20}}},    // along the edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.segment.a.x << "," << c.segment.a.y << " " << c.segment.b.x << "," << c.segment.b.y);
    const auto clipped = clipSegment(c.segment, r);
    ASSERT_EQ(clipped.has_value(), c.inside);
    if (!clipped) continue;
    EXPECT_NEAR(clipped->a.x, c.clipped.a.x, 1e-12);
    EXPECT_NEAR(clipped->a.y, c.clipped.a.y, 1e-12);
    EXPECT_NEAR(clipped->b.x, c.clipped.b.x, 1e-12);
    EXPECT_NEAR(clipped->b.y, c.clipped.b.y, 1e-12);
  }
}

TEST(LabelPlacer, ALabelAlongALineReadsAlongItAndNeverCoversIt) {
  for (double angle : {0.0, 17.0, 45.0, 90.0, 118.5, 160.0, 180.0, 270.0}) {
    SCOPED_TRACE(::testing::Message() << angle << "°");
    LabelPlacer placer(bounds);
    const PageSegment line = lineAt(angle);
    const LabelBox box = placer.placeAlong(line, 60, 10, 2.5);
    EXPECT_FALSE(box.crosses(line));
    EXPECT_NEAR(box.halfWidth, 30, 1e-9);
    EXPECT_NEAR(box.halfHeight, 5, 1e-9);
    // Parallel to the line, left to right (a line up the page reads upwards).
    const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y;
    EXPECT_NEAR(std::fabs(box.axis.x * dy - box.axis.y * dx) / std::hypot(dx, dy), 0, 1e-12);
    EXPECT_TRUE(box.axis.x > 1e-12 || box.axis.y < 0);
    // The gap: the near side of the box the gap from the line, no nearer.
    double nearest = 1e9;
    for (const PagePoint& corner : box.corners())
      nearest = std::min(nearest, std::fabs((corner.x - line.a.x) * dy - (corner.y - line.a.y) * dx) / std::hypot(dx, dy));
    EXPECT_NEAR(nearest, 2.5, 1e-9);
    // Beside the line, within its reach.
    const double along = (box.centre.x - line.a.x) * dx + (box.centre.y - line.a.y) * dy;
    EXPECT_GT(along, 0);
    EXPECT_LT(along, dx * dx + dy * dy);
  }
}

TEST(LabelBox, CrossingAndOverlapOfTurnedBoxes) {
  const LabelBox turned{{100, 100}, {std::sqrt(0.5), std::sqrt(0.5)}, 20, 4};
  struct SegmentCase {
    PageSegment segment;
    bool crosses;
  };
  const SegmentCase segments[] = {
      {{{80, 80}, {120, 120}}, true},     // along its axis
      {{{90, 110}, {110, 90}}, true},     // across its middle
      {{{110, 80}, {130, 100}}, false},   // parallel, beside it
      {{{80, 100}, {100, 118}}, false},   // inside its upright bounds only
      {{{110, 116}, {116, 110}}, true},   // nicking the far end
      {{{112, 118}, {118, 112}}, false},  // just past the far end
  };
  for (const SegmentCase& c : segments)
    EXPECT_EQ(turned.crosses(c.segment), c.crosses) << c.segment.a.x << "," << c.segment.a.y;
  struct BoxCase {
    LabelBox box;
    bool overlaps;
  };
  const BoxCase boxes[] = {
      {LabelBox::upright({95, 95, 105, 105}), true},
      {LabelBox::upright({80, 110, 92, 120}), false},       // in the corner of its upright bounds
      {{{110, 90}, {std::sqrt(0.5), std::sqrt(0.5)}, 20, 4}, false},  // side by side
      {{{104, 96}, {std::sqrt(0.5), std::sqrt(0.5)}, 20, 4}, true},
  };
  for (const BoxCase& c : boxes) {
    EXPECT_EQ(turned.overlaps(c.box), c.overlaps) << c.box.centre.x << "," << c.box.centre.y;
    EXPECT_EQ(c.box.overlaps(turned), c.overlaps) << c.box.centre.x << "," << c.box.centre.y;
  }
}

TEST(LabelPlacer, MovesAwayFromOtherLinesAndLabels) {
  LabelPlacer placer(bounds);
  const PageSegment line = lineAt(0);
  // The first choice (near the end, above) is blocked by a line crossing there, and a label
  // sits in the place below.
  const LabelBox first = placer.placeAlong(line, 40, 10, 2);
  const PageSegment crossing{{first.centre.x, first.centre.y - 20}, {first.centre.x, first.centre.y + 20}};
  const LabelBox opposite{{first.centre.x, 2 * line.a.y - first.centre.y}, {1, 0}, 20, 5};
  LabelPlacer blocked(bounds);
  blocked.addObstacle(crossing);
  blocked.addObstacle(PageRect{opposite.centre.x - 20, opposite.centre.y - 5, opposite.centre.x + 20,
                               opposite.centre.y + 5});
  const LabelBox moved = blocked.placeAlong(line, 40, 10, 2);
  EXPECT_FALSE(moved.crosses(crossing));
  EXPECT_FALSE(moved.overlaps(opposite));
  EXPECT_FALSE(moved.crosses(line));
}

TEST(LabelPlacer, LabelsPlacedOneAfterAnotherDoNotOverlap) {
  LabelPlacer placer(bounds);
  std::vector<LabelBox> placed;
  for (int i = 0; i < 8; ++i) placed.push_back(placer.placeAlong(lineAt(30), 50, 9, 2));
  for (int i = 0; i < 6; ++i) placed.push_back(placer.placeNear({200, 200}, 30, 9, 3));
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(placed[i].overlaps(placed[j])) << i << " and " << j;
}

TEST(LabelPlacer, StaysInsideTheBoundsEvenWhenEveryPlaceCrossesSomething) {
  LabelPlacer placer(bounds);
  // A line along the left edge: its left side is outside, so the label goes right, and a grid
  // of lines everywhere makes every place cost something.
  for (double x = 5; x < 400; x += 10) placer.addObstacle(PageSegment{{x, 0}, {x, 400}});
  const PageSegment edge{{1, 20}, {1, 380}};
  const LabelBox box = placer.placeAlong(edge, 40, 10, 2);
  EXPECT_TRUE(box.inside(bounds));
  EXPECT_LT(placer.cost(box), 100);
  // Near a point in a corner: the label goes inwards.
  const LabelBox corner = placer.placeNear({398, 398}, 30, 9, 3);
  EXPECT_TRUE(corner.inside(bounds));
}

// A line given again with the same ends is counted each time it was given: for the cost of a box
// and so for the choice of a place. Its copies come among other lines, and near-copies (the ends
// the other way round, one end moved by the least step) are lines of their own.
TEST(LabelPlacer, ALineGivenAgainCountsEachTimeItWasGiven) {
  // Only the first ring's places right and left of the point lie within these bounds.
  const PageRect strip{160, 195, 240, 205};
  LabelPlacer placer(strip);
  const PageSegment right{{220, 150}, {220, 250}};
  placer.addObstacle(right);
  placer.addObstacle(PageSegment{{182, 150}, {182, 250}});
  placer.addObstacle(right);
  placer.addObstacle(PageSegment{{188, 150}, {188, 250}});
  placer.addObstacle(right);
  // The right place crosses one line given three times, the left two lines: left is the cheaper.
  const LabelBox chosen = placer.placeNear({200, 200}, 30, 9, 3);
  EXPECT_LT(chosen.centre.x, 200);
  EXPECT_EQ(placer.cost(LabelBox::upright({203, 195.5, 233, 204.5})), 3);

  std::vector<PageSegment> given;
  LabelPlacer counted(bounds);
  const auto give = [&](PageSegment s) {
    counted.addObstacle(s);
    given.push_back(s);
  };
  for (int round = 0; round < 4; ++round)
    for (int k = 0; k < 12; ++k) {
      const PageSegment s = lineAt(15.0 * k);
      if (k % 4 <= round) give(s);                                                  // copies, 1 to 4 of each
      if (round == 0 && k % 3 == 0) give({s.b, s.a});                               // the other way round
      if (round == 1 && k % 3 == 1) give({s.a, {std::nextafter(s.b.x, 1e9), s.b.y}});  // one step off
    }
  for (int i = 0; i < 400; ++i) {
    const double angle = 7.3 * i * degree;
    const LabelBox box{{120.0 + (i * 37) % 160, 120.0 + (i * 53) % 160}, {std::cos(angle), std::sin(angle)}, 4.0 + i % 40, 3.0 + i % 7};
    double lines = 0;
    for (const PageSegment& s : given)
      if (box.crosses(s)) lines += 1;
    ASSERT_EQ(counted.cost(box), lines + (box.inside(bounds) ? 0 : 100)) << i;
  }
}

// The cost through the grid of obstacles is the cost counted over every obstacle: lines long and
// short at every angle (up and down, across, along a cell's edge, reaching beyond the bounds and
// lying wholly outside them), marks, and the labels placed, asked at boxes turned every way,
// inside, on the edge of and outside the bounds.
TEST(LabelPlacer, TheGridFindsEveryObstacleACountOverAllWouldFind) {
  LabelPlacer placer(bounds);
  std::vector<PageSegment> segments;
  std::vector<LabelBox> boxes;
  std::uint64_t state = 12345;
  const auto next = [&state](double low, double high) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return low + (high - low) * static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  const auto addSegment = [&](PageSegment s) {
    placer.addObstacle(s);
    segments.push_back(s);
  };
  for (int i = 0; i < 400; ++i) {
    const PagePoint a{next(-300, 700), next(-300, 700)};
    const double angle = next(0, 360) * degree, length = i % 4 == 0 ? next(300, 900) : next(0, 60);
    addSegment({a, {a.x + length * std::cos(angle), a.y + length * std::sin(angle)}});
  }
  addSegment({{100, -50}, {100, 450}});      // up and down, through the bounds
  addSegment({{-50, 12.5}, {450, 12.5}});    // across, on a cell's edge
  addSegment({{-900, -900}, {-800, -850}});  // wholly outside
  addSegment({{200, 200}, {200, 200}});      // a point
  for (int i = 0; i < 60; ++i) {
    const PageRect mark{next(-100, 480), next(-100, 480), 0, 0};
    const PageRect r{mark.left, mark.top, mark.left + next(1, 40), mark.top + next(1, 20)};
    placer.addObstacle(r);
    boxes.push_back(LabelBox::upright(r));
  }
  for (int i = 0; i < 30; ++i) {
    const LabelBox placed = placer.placeNear({next(0, 400), next(0, 400)}, 40, 10, 2);
    boxes.push_back(placed);
  }
  for (int i = 0; i < 2000; ++i) {
    const double angle = next(0, 360) * degree;
    const LabelBox box{{next(-250, 650), next(-250, 650)}, {std::cos(angle), std::sin(angle)}, next(1, 60), next(1, 15)};
    double counted = 0;
    for (const PageSegment& s : segments)
      if (box.crosses(s)) counted += 1;
    for (const LabelBox& other : boxes)
      if (other.overlaps(box)) counted += 2;
    if (!box.inside(bounds)) counted += 100;
    ASSERT_EQ(placer.cost(box), counted) << i;
  }
}

}  // namespace
}  // namespace tarnwell
