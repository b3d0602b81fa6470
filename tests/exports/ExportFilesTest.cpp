// The export files of the real program read back by independent readers: GPX and KML by gpsbabel
// (written out again as GPX and parsed), the GPX checked well-formed by xmllint, the NMEA file by
// gpsbabel's NMEA reader. What comes back is held to the JSON of the same run: the fix and the DR
// with their times, each line of position through the point its intercept gives and passing the
// fix at its residual, the ellipse closed about the fix between its semi-axes, the DR's track.
// Bad paths and addresses: one line naming them, no output and no file.
//
// No Debian package ships the GPX 1.1 schema, so xmllint checks well-formedness only; gpsbabel's
// GPX reader checks the structure it needs.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell {
namespace {

using testing::ProgramResult;
using testing::runProgram;

const std::string source = TARNWELL_SOURCE_DIR;

struct Example {
  const char* name;
  std::vector<std::string> arguments;
};

const std::vector<Example>& examples() {
  static const std::vector<Example> all = {
      {"three-star",
       {"fix", source + "/examples/three-star-fix.csv", "--dr", "32 23.5N 055 44.3W", "--dr-time",
        "2018-07-17T23:10:25Z", "--ie", "0.4 on", "--height", "3.1m"}},
      {"running",
       {"fix", source + "/examples/running-fix.csv", "--dr", "39 00.0N 043 50.0W", "--dr-time",
        "2026-05-02T12:00:00Z", "--course", "318", "--speed", "12", "--height", "2.5m", "--ie", "1.2 off",
        "--temperature", "24", "--pressure", "1016"}},
  };
  return all;
}

std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

struct Point {
  double lat = 0, lon = 0;
  std::string time;  // as gpsbabel writes it, when the point has one
};
struct Feature {
  std::string name;
  std::vector<Point> points;
};
struct ReadBack {
  std::vector<Feature> waypoints, routes, tracks;
};

Point pointOf(const tinyxml2::XMLElement* e) {
  Point p{e->DoubleAttribute("lat"), e->DoubleAttribute("lon"), {}};
  if (const auto* t = e->FirstChildElement("time")) p.time = t->GetText();
  return p;
}

std::string nameOf(const tinyxml2::XMLElement* e) {
  const auto* n = e->FirstChildElement("name");
  return n && n->GetText() ? n->GetText() : "";
}

// The file as gpsbabel reads it in `format`, written out again as GPX and parsed.
ReadBack readBack(const std::string& format, const std::string& path) {
  const std::string gpx = testing::shellOutput(std::string(GPSBABEL) + " -w -r -t -i " + format + " -f '" + path +
                                        "' -o gpx,gpxver=1.1 -F - 2>&1");
  tinyxml2::XMLDocument doc;
  ReadBack r;
  if (doc.Parse(gpx.c_str()) != tinyxml2::XML_SUCCESS) {
    ADD_FAILURE() << "gpsbabel wrote no GPX: " << gpx;
    return r;
  }
  const auto* root = doc.FirstChildElement("gpx");
  for (const auto* w = root->FirstChildElement("wpt"); w; w = w->NextSiblingElement("wpt"))
    r.waypoints.push_back({nameOf(w), {pointOf(w)}});
  for (const auto* rte = root->FirstChildElement("rte"); rte; rte = rte->NextSiblingElement("rte")) {
    Feature f{nameOf(rte), {}};
    for (const auto* p = rte->FirstChildElement("rtept"); p; p = p->NextSiblingElement("rtept")) f.points.push_back(pointOf(p));
    r.routes.push_back(f);
  }
  for (const auto* trk = root->FirstChildElement("trk"); trk; trk = trk->NextSiblingElement("trk")) {
    Feature f{nameOf(trk), {}};
    for (const auto* seg = trk->FirstChildElement("trkseg"); seg; seg = seg->NextSiblingElement("trkseg"))
      for (const auto* p = seg->FirstChildElement("trkpt"); p; p = p->NextSiblingElement("trkpt")) f.points.push_back(pointOf(p));
    r.tracks.push_back(f);
  }
  return r;
}

const Feature* named(const std::vector<Feature>& features, const std::string& prefix) {
  for (const Feature& f : features)
    if (f.name.rfind(prefix, 0) == 0) return &f;
  return nullptr;
}

// Nautical miles north and east of `from` on a Mercator chart true to scale there, on which a
// rhumb line is straight.
struct Offset {
  double north, east;
};
double mercatorY(double lat) { return std::log(std::tan(M_PI / 4 + lat * M_PI / 360)); }
Offset offsetNm(const nlohmann::json& from, const Point& to) {
  const double lat = from["lat"].get<double>(), lon = from["lon"].get<double>();
  const double scale = 60 * std::cos(lat * M_PI / 180);
  return {(mercatorY(to.lat) - mercatorY(lat)) * 180 / M_PI * scale, (to.lon - lon) * scale};
}

constexpr double writtenDegrees = 0.5e-6;  // the files' 1e-6 degree, rounded

TEST(ExportFiles, GpxAndKmlReadBackByGpsbabelHoldTheFixTheDrTheLinesAndTheEllipse) {
  for (const Example& example : examples()) {
    SCOPED_TRACE(example.name);
    testing::TempDirectory dir;
    const ProgramResult run = runProgram(
        with(example.arguments, {"--json", "--gpx", dir.file("fix.gpx"), "--kml", dir.file("fix.kml")}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    const nlohmann::json& fix = j["fix"];
    const std::size_t sights = j["sights"].size();
    for (const std::string format : {"gpx", "kml"}) {
      SCOPED_TRACE(format);
      const ReadBack r = readBack(format, dir.file("fix." + format));
      const Feature* fixMark = named(r.waypoints, "Fix ");
      const Feature* drMark = named(r.waypoints, "DR ");
      ASSERT_TRUE(fixMark && drMark);
      EXPECT_NEAR(fixMark->points[0].lat, fix["lat"].get<double>(), writtenDegrees);
      EXPECT_NEAR(fixMark->points[0].lon, fix["lon"].get<double>(), writtenDegrees);
      EXPECT_EQ(fixMark->points[0].time, j["fixTime"].get<std::string>());
      EXPECT_NEAR(drMark->points[0].lat, j["dr"]["lat"].get<double>(), writtenDegrees);
      EXPECT_NEAR(drMark->points[0].lon, j["dr"]["lon"].get<double>(), writtenDegrees);
      EXPECT_EQ(drMark->points[0].time, j["dr"]["time"].get<std::string>());

      // GPX gives routes, KML line strings (which gpsbabel reads as tracks).
      const std::vector<Feature>& lines = format == "gpx" ? r.routes : r.tracks;
      std::vector<const Feature*> lops;
      for (const Feature& f : lines)
        if (f.name.rfind("LOP ", 0) == 0) lops.push_back(&f);
      ASSERT_EQ(lops.size(), sights);
      for (std::size_t i = 0; i < sights; ++i) {
        const nlohmann::json& s = j["sights"][i];
        const Feature* lop = lops[i];
        EXPECT_EQ(lop->name.rfind("LOP " + s["body"].get<std::string>(), 0), 0u) << lop->name;
        ASSERT_EQ(lop->points.size(), 2u);
        // Square to the azimuth, and passing the fix at its residual: the straight line leaves the
        // circle of equal altitude by (d^2 + i^2) / 2R, d along it from the intercept point (its
        // middle), i the intercept, R the zenith distance: the plotting sheet's own approximation. A line advanced as the navigator advances it (its assumed position
        // carried by the run) stands within 0.3 nm of the circle carried point by point, over the
        // running fix's runs of 36 and 72 miles.
        const Offset a = offsetNm(fix, lop->points[0]), b = offsetNm(fix, lop->points[1]);
        const double zn = s["zn"].get<double>() * M_PI / 180;
        const double length = std::hypot(b.north - a.north, b.east - a.east);
        EXPECT_NEAR(((b.north - a.north) * std::cos(zn) + (b.east - a.east) * std::sin(zn)) / length, 0, 0.002);
        const double across = a.north * std::cos(zn) + a.east * std::sin(zn);
        const double along = ((a.north + b.north) / 2 * -std::sin(zn) + (a.east + b.east) / 2 * std::cos(zn));
        const double zenithNm = (90 - s["ho"].get<double>()) * 60;
        const double intercept = s["interceptNm"].get<double>();
        const double advanced = s["runNm"].get<double>() != 0 ? 0.3 : 0;
        EXPECT_NEAR(std::fabs(across), std::fabs(s["residualNm"].get<double>()),
                    0.02 + (along * along + intercept * intercept) / (2 * zenithNm) + advanced)
            << i;
      }
      const Feature* ellipse = named(lines, "95% ellipse");
      ASSERT_TRUE(ellipse != nullptr);
      if (format == "gpx") {  // KML's ring is a polygon, which gpsbabel leaves out
        ASSERT_GT(ellipse->points.size(), 8u);
        EXPECT_NEAR(ellipse->points.front().lat, ellipse->points.back().lat, 1e-9);
        EXPECT_NEAR(ellipse->points.front().lon, ellipse->points.back().lon, 1e-9);
        const double major = j["ellipse"]["semiMajorNm"], minor = j["ellipse"]["semiMinorNm"];
        for (const Point& p : ellipse->points) {
          const Offset o = offsetNm(fix, p);
          EXPECT_LE(std::hypot(o.north, o.east), major + 0.02);
          EXPECT_GE(std::hypot(o.north, o.east), minor - 0.02);
        }
      }
      // The DR's track: over the DR's, the sights' and the fix's times, ending at the DR there.
      const std::vector<Feature>& tracks = r.tracks;
      const Feature* track = named(tracks, "DR track");
      ASSERT_TRUE(track != nullptr);
      ASSERT_GE(track->points.size(), 1u);
      EXPECT_NEAR(track->points.back().lat, j["drAtFix"]["lat"].get<double>(), writtenDegrees);
      EXPECT_NEAR(track->points.back().lon, j["drAtFix"]["lon"].get<double>(), writtenDegrees);
    }
  }
}

TEST(ExportFiles, TheGpxIsWellFormedForXmllint) {
  testing::TempDirectory dir;
  const ProgramResult run = runProgram(with(examples()[1].arguments, {"--gpx", dir.file("fix.gpx")}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(testing::shellOutput(std::string(XMLLINT) + " --noout '" + dir.file("fix.gpx") + "' 2>&1"), "");
}

TEST(ExportFiles, TheNmeaReadBackByGpsbabelIsTheFixToThePrecisionWritten) {
  for (const Example& example : examples()) {
    SCOPED_TRACE(example.name);
    testing::TempDirectory dir;
    const ProgramResult run = runProgram(with(example.arguments, {"--json", "--nmea", dir.file("fix.nmea")}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    const ReadBack r = readBack("nmea", dir.file("fix.nmea"));
    ASSERT_EQ(r.tracks.size(), 1u);
    ASSERT_EQ(r.tracks[0].points.size(), 1u);
    const Point& p = r.tracks[0].points[0];
    const double written = 0.00005 / 60 + writtenDegrees;  // 0.0001' written, gpsbabel's 1e-6 degree
    EXPECT_NEAR(p.lat, j["fix"]["lat"].get<double>(), written);
    EXPECT_NEAR(p.lon, j["fix"]["lon"].get<double>(), written);
    EXPECT_EQ(p.time, j["fixTime"].get<std::string>());
    // "-" gives the same sentences on standard output, in place of the table.
    const ProgramResult out = runProgram(with(example.arguments, {"--nmea", "-"}));
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, testing::readFile(dir.file("fix.nmea")));
  }
}

TEST(ExportFiles, ABadPathOrAddressIsOneLineAndLeavesNothing) {
  struct Case {
    std::vector<std::string> options;
    int status;
    const char* says;
  };
  testing::TempDirectory dir;
  const std::string missing = dir.file("no-such-folder/fix.gpx");
  const std::vector<Case> cases = {
      {{"--gpx", missing}, 1, "cannot write the GPX file '"},
      {{"--kml", dir.file("no-such-folder/fix.kml")}, 1, "cannot write the KML file '"},
      {{"--nmea", dir.file("no-such-folder/fix.nmea")}, 1, "cannot write the NMEA file '"},
      {{"--nmea-udp", "127.0.0.1"}, 2, "--nmea-udp: '127.0.0.1': expected HOST:PORT"},
      {{"--nmea-udp", "127.0.0.1:0"}, 2, "--nmea-udp: '127.0.0.1:0': expected HOST:PORT"},
      {{"--nmea-udp", "udp://127.0.0.1:10110"}, 2, "--nmea-udp: 'udp://127.0.0.1:10110': expected"},
      {{"--nmea-udp", "[::1:10110"}, 2, "--nmea-udp: '[::1:10110': expected"},
      {{"--repeat", "5"}, 2, "--repeat: only with --nmea-udp"},
      {{"--nmea-udp", "127.0.0.1:10110", "--repeat", "0"}, 2, "--repeat: the interval must be"},
      {{"--json", "--csv"}, 2, "each take the standard output"},
      {{"--gpx", ""}, 2, "--gpx: an empty value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.front() + " " + c.options.back());
    // Beside the bad option, a good file that must not be left either.
    const ProgramResult run =
        runProgram(with(with(examples()[0].arguments, c.options), {"--plot", dir.file("good.svg")}));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(dir.names(), std::vector<std::string>{}) << run.err;
  }
}

}  // namespace
}  // namespace tarnwell
