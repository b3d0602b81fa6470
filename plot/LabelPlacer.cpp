#include "plot/LabelPlacer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace tarnwell {

namespace {

constexpr double outsideCost = 100;  // leaving the bounds is worse than crossing any few lines
constexpr double lineCost = 1;       // a label on a line hides a piece of it
constexpr double labelCost = 2;      // a label on a label makes both unreadable
constexpr double upright = 1e-9;     // a baseline this near to up and down is taken as upright
// Places along a line to try, as fractions of its length from its start.
constexpr double alongLine[] = {0.88, 0.12, 0.75, 0.25, 0.95, 0.05, 0.62, 0.38, 0.5,
                                0.82, 0.18, 0.68, 0.32, 0.56, 0.44, 1.0, 0.0};
// When every place at the gap is taken, the same places again this many label heights further
// out, and around a point a second and a third ring of places.
constexpr double fartherOut[] = {0, 1.5, 3};
constexpr double fartherAround[] = {1, 2, 3};
constexpr double touching = 1e-9;
constexpr double labelOverlap = 2;  // points of a label hung off a line's end that stay beside it  // boxes that only touch do not overlap

double dot(PagePoint a, PagePoint b) { return a.x * b.x + a.y * b.y; }

// The grid covers the bounds and as much again around them: labels are tried there.
PageRect gridArea(const PageRect& bounds) {
  const double dx = bounds.width() / 2, dy = bounds.height() / 2;
  return {bounds.left - dx, bounds.top - dy, bounds.right + dx, bounds.bottom + dy};
}

}  // namespace

LabelPlacer::LabelPlacer(PageRect bounds)
    : bounds_(bounds), segmentGrid_(gridArea(bounds)), boxGrid_(gridArea(bounds)) {}

namespace {

// The bits of a segment's ends, mixed (the finalizer of MurmurHash3's 64-bit variant on each).
std::uint64_t endsHash(PageSegment segment) {
  std::uint64_t h = 0;
  for (const double v : {segment.a.x, segment.a.y, segment.b.x, segment.b.y}) {
    std::uint64_t k = std::bit_cast<std::uint64_t>(v);
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    h = (h ^ k) * 0xc4ceb9fe1a85ec53ull;
  }
  return h ^ (h >> 29);
}

bool sameEnds(PageSegment s, PageSegment t) {
  return std::bit_cast<std::uint64_t>(s.a.x) == std::bit_cast<std::uint64_t>(t.a.x) &&
         std::bit_cast<std::uint64_t>(s.a.y) == std::bit_cast<std::uint64_t>(t.a.y) &&
         std::bit_cast<std::uint64_t>(s.b.x) == std::bit_cast<std::uint64_t>(t.b.x) &&
         std::bit_cast<std::uint64_t>(s.b.y) == std::bit_cast<std::uint64_t>(t.b.y);
}

}  // namespace

std::optional<std::uint32_t> LabelPlacer::sameSegment(PageSegment segment) const {
  if (segmentSlots_.empty()) return std::nullopt;
  const std::size_t mask = segmentSlots_.size() - 1;
  for (std::size_t slot = endsHash(segment) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t held = segmentSlots_[slot];
    if (held == 0) return std::nullopt;
    if (sameEnds(segments_[held - 1], segment)) return held - 1;
  }
}

void LabelPlacer::indexSegment(std::uint32_t id) {
  const auto place = [this](std::uint32_t k) {
    const std::size_t mask = segmentSlots_.size() - 1;
    std::size_t slot = endsHash(segments_[k]) & mask;
    while (segmentSlots_[slot] != 0) slot = (slot + 1) & mask;
    segmentSlots_[slot] = k + 1;
  };
  if (2 * segments_.size() > segmentSlots_.size()) {
    // A quarter full at most after it grows, every segment so far placed again.
    std::size_t size = 64;
    while (size < 4 * segments_.size()) size *= 2;
    segmentSlots_.assign(size, 0);
    for (std::uint32_t k = 0; k < id; ++k) place(k);
  }
  place(id);
}

void LabelPlacer::addObstacle(PageSegment segment) {
  if (const std::optional<std::uint32_t> same = sameSegment(segment)) {
    segmentCounts_[*same] += 1;
    return;
  }
  const auto id = static_cast<std::uint32_t>(segments_.size());
  segmentGrid_.addSegment(id, segment);
  segments_.push_back(segment);
  segmentCounts_.push_back(1);
  indexSegment(id);
}

void LabelPlacer::addBox(const LabelBox& box) {
  boxGrid_.addExtent(static_cast<std::uint32_t>(boxes_.size()), box.extent());
  boxes_.push_back(box);
}

PageRect LabelBox::extent() const {
  PageRect e{1e300, 1e300, -1e300, -1e300};
  for (const PagePoint& c : corners()) {
    e.left = std::min(e.left, c.x);
    e.right = std::max(e.right, c.x);
    e.top = std::min(e.top, c.y);
    e.bottom = std::max(e.bottom, c.y);
  }
  return e;
}

LabelBox LabelBox::upright(const PageRect& rect) {
  return {rect.centre(), {1, 0}, rect.width() / 2, rect.height() / 2};
}

std::array<PagePoint, 4> LabelBox::corners() const {
  const PagePoint n = normal();
  std::array<PagePoint, 4> c;
  int i = 0;
  for (double a : {-1.0, 1.0})
    for (double b : {-1.0, 1.0})
      c[i++] = {centre.x + a * halfWidth * axis.x + b * halfHeight * n.x,
                centre.y + a * halfWidth * axis.y + b * halfHeight * n.y};
  return c;
}

bool LabelBox::crosses(PageSegment segment) const {
  // In the box's own frame, where it is an upright rectangle.
  const PagePoint n = normal();
  const auto local = [&](PagePoint p) {
    const PagePoint d{p.x - centre.x, p.y - centre.y};
    return PagePoint{dot(d, axis), dot(d, n)};
  };
  return tarnwell::crosses({local(segment.a), local(segment.b)},
                           PageRect{-halfWidth, -halfHeight, halfWidth, halfHeight});
}

bool LabelBox::overlaps(const LabelBox& other) const {
  // Separated if the two boxes' shadows on one of their four sides' directions do not meet.
  for (const PagePoint direction : {axis, normal(), other.axis, other.normal()}) {
    double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
    int k = 0;
    for (const LabelBox* box : {this, &other}) {
      for (const PagePoint& c : box->corners()) {
        low[k] = std::min(low[k], dot(c, direction));
        high[k] = std::max(high[k], dot(c, direction));
      }
      ++k;
    }
    if (high[0] <= low[1] + touching || high[1] <= low[0] + touching) return false;
  }
  return true;
}

bool LabelBox::inside(const PageRect& rect) const {
  for (const PagePoint& c : corners())
    if (!rect.contains(c)) return false;
  return true;
}

double LabelPlacer::cost(const LabelBox& box) const { return costBelow(box, std::numeric_limits<double>::infinity()); }

double LabelPlacer::costBelow(const LabelBox& box, double limit) const {
  // Whole numbers of each weight: the sum is the same in any order.
  const PageRect extent = box.extent();
  double total = box.inside(bounds_) ? 0 : outsideCost;
  if (total >= limit) return total;
  segmentGrid_.forEachNear(extent, [&](std::uint32_t i) {
    if (box.crosses(segments_[i])) total += lineCost * segmentCounts_[i];
    return total < limit;
  });
  if (total >= limit) return total;
  boxGrid_.forEachNear(extent, [&](std::uint32_t i) {
    if (boxes_[i].overlaps(box)) total += labelCost;
    return total < limit;
  });
  return total;
}

LabelBox LabelPlacer::best(const std::vector<LabelBox>& candidates) {
  LabelBox chosen = candidates.front();
  double chosenCost = cost(chosen);
  for (std::size_t i = 1; i < candidates.size() && chosenCost > 0; ++i) {
    const double c = costBelow(candidates[i], chosenCost);
    if (c < chosenCost) {
      chosen = candidates[i];
      chosenCost = c;
    }
  }
  addBox(chosen);
  return chosen;
}

LabelBox LabelPlacer::placeAlong(PageSegment line, double width, double height, double gap) {
  const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y;
  const double length = std::hypot(dx, dy);
  PagePoint axis = length > 0 ? PagePoint{dx / length, dy / length} : PagePoint{1, 0};
  // Left to right; a line straight up and down reads upwards.
  if (std::fabs(axis.x) <= upright) axis = {0, -1};
  else if (axis.x < 0) axis = {-axis.x, -axis.y};
  const PagePoint normal{-axis.y, axis.x};
  // And, for a line shorter than its label, the label hanging off either end, still beside it.
  const double overhang = length > 0 ? std::max(0.0, width / 2 - labelOverlap) / length : 0;
  std::vector<double> places(std::begin(alongLine), std::end(alongLine));
  if (overhang > 0) places.insert(places.end(), {1 + overhang, -overhang});
  std::vector<LabelBox> candidates;
  for (double out : fartherOut) {
    const double off = height / 2 + gap + out * height;
    for (double t : places) {
      const PagePoint on{line.a.x + t * dx, line.a.y + t * dy};
      for (double side : {-1.0, 1.0})
        candidates.push_back({{on.x + side * off * normal.x, on.y + side * off * normal.y}, axis,
                              width / 2, height / 2});
    }
  }
  return best(candidates);
}

LabelBox LabelPlacer::placeNear(PagePoint point, double width, double height, double gap) {
  // Ring k stands k gaps and k - 1 labels off the point, so that the rings do not overlap.
  const PagePoint directions[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  std::vector<LabelBox> candidates;
  for (double ring : fartherAround) {
    const double across = (2 * ring - 1) * width / 2 + ring * gap;
    const double up = (2 * ring - 1) * height / 2 + ring * gap;
    for (const PagePoint& d : directions)
      candidates.push_back({{point.x + d.x * across, point.y + d.y * up}, {1, 0}, width / 2, height / 2});
  }
  return best(candidates);
}

}  // namespace tarnwell
