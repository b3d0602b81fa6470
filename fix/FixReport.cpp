#include "fix/FixReport.h"

#include <string>
#include <string_view>

namespace tarnwell {

std::string limbSuffix(Limb limb) {
  switch (limb) {
    case Limb::lower: return " LL";
    case Limb::upper: return " UL";
    case Limb::centre: return "";
  }
  return "";
}

Position drAt(const FixReport& report, const UtcTime& time) { return report.input.track.at(time).value(); }

std::string_view horizonName(Horizon horizon) {
  switch (horizon) {
    case Horizon::sea: return "sea";
    case Horizon::bubble: return "bubble";
    case Horizon::artificial: return "artificial";
  }
  return "sea";
}

std::string bodyWithLimb(const ReportedSight& s) { return s.body + limbSuffix(s.limb); }

std::string fixHeading(const FixResult& r) {
  const std::string sights = " from " + std::to_string(r.lines.size()) + (r.lines.size() == 1 ? " sight" : " sights");
  if (r.fix) return "Fix" + sights;
  return (r.lines.size() == 1 ? "Line of position" : "Lines of position") + sights;
}

}  // namespace tarnwell
