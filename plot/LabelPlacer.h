// Places the sheet's labels where they cross as few lines and other labels as it can.
//
// Each label is tried at a list of places in order of preference; the first that crosses
// nothing is taken, else the one that crosses least. A label written along a line is always
// wholly on one side of it, so it never covers the line it names. Every label placed becomes an
// obstacle to the labels after it.
//
// A line given again with the very same ends (a log of many sights repeats its lines: the same
// body, the same intercept from the same AP) is kept once with the number of times it was given,
// and a box it crosses counts it that many times: the same costs as every copy counted, for the
// work and the memory of one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "plot/ObstacleGrid.h"
#include "plot/PageGeometry.h"

namespace tarnwell {

// A label's box, turned to the direction its text is written in.
struct LabelBox {
  PagePoint centre;
  PagePoint axis{1, 0};  // a unit vector along the baseline, reading left to right
  double halfWidth = 0, halfHeight = 0;

  static LabelBox upright(const PageRect& rect);
  PagePoint normal() const { return {-axis.y, axis.x}; }  // down the page for upright text
  std::array<PagePoint, 4> corners() const;
  bool crosses(PageSegment segment) const;
  bool overlaps(const LabelBox& other) const;
  bool inside(const PageRect& rect) const;
  PageRect extent() const;  // the upright rectangle around its corners
};

class LabelPlacer {
 public:
  // Labels are kept inside bounds where they can be.
  explicit LabelPlacer(PageRect bounds);

  void addObstacle(PageSegment segment);
  void addObstacle(PageRect rect) { addBox(LabelBox::upright(rect)); }

  // A width x height label (points) written along line, at gap points from it, near one of its
  // ends first (the middle of the sheet is where lines cross), either side; farther out when
  // all of those places are taken. Text along a line that runs up and down the page reads
  // upwards.
  LabelBox placeAlong(PageSegment line, double width, double height, double gap);

  // An upright width x height label around point, gap points from it: right, left, above,
  // below, then the corners; then a ring of the same places a label farther out, and a third.
  LabelBox placeNear(PagePoint point, double width, double height, double gap);

  // The lines box crosses, twice the labels it overlaps, and a heavy weight for leaving the
  // bounds. The obstacles near the box are found through a grid of them (plot/ObstacleGrid.h),
  // so that the cost of a label grows with the obstacles about it, not with all of the sheet's.
  double cost(const LabelBox& box) const;
  // The same, or some figure at least limit once the count reaches it: a place no better than
  // one already found is not counted out.
  double costBelow(const LabelBox& box, double limit) const;

 private:
  LabelBox best(const std::vector<LabelBox>& candidates);
  void addBox(const LabelBox& box);

  // The segment already given with exactly these ends, or none.
  std::optional<std::uint32_t> sameSegment(PageSegment segment) const;
  void indexSegment(std::uint32_t id);

  PageRect bounds_;
  std::vector<PageSegment> segments_;
  std::vector<double> segmentCounts_;  // how many times each was given, a whole number
  // The segments by their ends: an open-addressed table of ids + 1 (0 an empty slot), a power of
  // two in size and at most half full.
  std::vector<std::uint32_t> segmentSlots_;
  std::vector<LabelBox> boxes_;
  ObstacleGrid segmentGrid_, boxGrid_;
};

}  // namespace tarnwell
