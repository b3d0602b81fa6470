#include "noon/NoonPrediction.h"

#include <cmath>
#include <functional>

#include "almanac/SkyEvents.h"
#include "quantities/Angles.h"

namespace tarnwell {

Result<std::optional<NoonPrediction>, NoonRefusal> predictNoon(const Track& track, const UtcTime& from,
                                                               double dut1Seconds) {
  const Body sun = *findBody("Sun");
  const Result<SkySearch> searched =
      SkySearch::over(from, addSeconds(from, noonPredictionHoursAhead * secondsPerHour), dut1Seconds);
  if (!searched) return NoonRefusal::ofTime(searched.why().message);
  const SkySearch& search = *searched;
  // The track reaches every instant the search asks for when it reaches both ends.
  for (const UtcTime& end : {search.observedFrom(), search.observedTo()})
    if (const Result<Position> dr = track.at(end); !dr) return NoonRefusal::ofTrack(dr.why().message);
  const ObserverPath path(
      std::function<Position(const UtcTime&)>([&track](const UtcTime& t) { return track.at(t).value(); }));
  for (const SkyEvent& e : search.passages(sun, path)) {
    if (e.kind != SkyEventKind::upperPassage) continue;
    NoonPrediction p;
    p.passage = e.time;
    p.position = e.position;
    p.dec = search.place(sun, e.time).dec;
    p.meridianAltitude = quarterTurn - std::fabs(p.position.lat - p.dec);
    p.bearing = p.position.lat >= p.dec ? halfTurn : 0;
    return std::optional<NoonPrediction>(p);
  }
  return std::optional<NoonPrediction>();
}

}  // namespace tarnwell
