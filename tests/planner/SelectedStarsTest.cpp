// The selected stars against entries of the printed tables for selected stars (Pub. No. 249
// Vol. 1), and the selection's rules on made-up skies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "planner/SelectedStars.h"

namespace tarnwell {
namespace {

// The sky of a printed entry: the volume is computed for its epoch (1 January of the year, 0h
// UT), for a latitude and the LHA of Aries; any longitude gives that LHA at that instant.
SkyTable entrySky(int epochYear, double lat, double lhaAries) {
  const UtcTime epoch{epochYear, 1, 1, 0, 0, 0};
  double lon = std::fmod(lhaAries - AlmanacInstant(epoch).ghaAries() + 540.0, 360.0) - 180.0;
  return skyTable(Track(Position{lat, lon}, epoch, 0, 0), epoch, SkySettings{}).value();
}

std::vector<std::string> namesOf(const SkyTable& table, const std::vector<SelectedStar>& selected, bool bestOnly) {
  std::vector<std::string> names;
  for (const SelectedStar& s : selected)
    if (!bestOnly || s.best) names.push_back(std::string(table.bodies[s.index].body.name));
  return names;
}

int common(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  return static_cast<int>(std::count_if(a.begin(), a.end(), [&](const std::string& n) {
    return std::find(b.begin(), b.end(), n) != b.end();
  }));
}

// Published entries, with how many of their stars this selection shares and why the rest differ.
struct PublishedEntry {
  const char* source;
  int epoch;
  double lat, lhaAries;
  std::vector<std::string> seven, bestThree;
  int sharedSeven, sharedBest;
  const char* difference;
};

const PublishedEntry published[] = {
    {"Pub. 249 Vol. 1, epoch 1975.0, as quoted on NavList by R. Jones, 2017 Nov 27 (\"Pub. 249 question\")",
     1975, 48, 180,
     {"Deneb", "Vega", "Arcturus", "Spica", "Regulus", "Pollux", "Capella"},
     {"Deneb", "Spica", "Pollux"},
     6, 2,
     "Procyon (0.4, Hc 20) is taken where the table has Pollux (1.1, Hc 37): brighter and 17 degrees "
     "from it in azimuth, so Pollux is then too near; the table prefers the higher star"},
};

TEST(SelectedStars, agreeWithThePublishedEntriesAsFarAsTheirDifferenceIsExplained) {
  for (const PublishedEntry& entry : published) {
    SCOPED_TRACE(entry.source);
    const SkyTable table = entrySky(entry.epoch, entry.lat, entry.lhaAries);
    const std::vector<SelectedStar> selected = selectedStars(table);
    ASSERT_EQ(selected.size(), 7u);
    const std::vector<std::string> seven = namesOf(table, selected, false), best = namesOf(table, selected, true);
    EXPECT_EQ(best.size(), 3u);
    EXPECT_GE(common(seven, entry.seven), entry.sharedSeven) << entry.difference;
    EXPECT_GE(common(best, entry.bestThree), entry.sharedBest) << entry.difference;
  }
}

// The altitudes and azimuths of a printed entry: Pub. 249 Vol. 1, epoch 2015.0, LHA Aries 60,
// quoted on NavList (J. Carty, 2026 Apr 9, "Where are you if you see this sky") as the page for
// 30 N: Procyon 32 24' Zn 105, Sirius 27 50' Zn 134. Both figures are those of 31 N: at 30 N each
// star stands higher by cos Zn x 1 degree (15' and 41'), which no error of time or place but the
// latitude's explains; the quotation took the neighbouring page.
TEST(SelectedStars, hcAndZnAgreeWithAPrintedEntryToItsMinute) {
  const SkyTable table = entrySky(2015, 31, 60);
  const struct {
    const char* name;
    double hcDegrees, hcMinutes, zn;
  } printed[] = {{"Procyon", 32, 24, 105}, {"Sirius", 27, 50, 134}};
  for (const auto& p : printed) {
    const auto it = std::find_if(table.bodies.begin(), table.bodies.end(), [&](const SkyBody& b) { return b.body.name == p.name; });
    ASSERT_NE(it, table.bodies.end()) << p.name;
    EXPECT_NEAR(it->hc * 60, p.hcDegrees * 60 + p.hcMinutes, 1.0) << p.name;
    EXPECT_NEAR(it->zn, p.zn, 0.5 + 0.1) << p.name;
  }
}

SkyTable madeStars(const std::vector<std::array<double, 3>>& stars) {  // zn, hc, magnitude
  SkyTable table;
  int index = 0;
  for (const auto& [zn, hc, magnitude] : stars) {
    SkyBody b;
    b.body = Body{BodyKind::star, index++, "", index};
    b.zn = zn;
    b.hc = hc;
    b.magnitude = magnitude;
    table.bodies.push_back(b);
  }
  return table;
}

TEST(SelectedStars, rulesOnMadeSkies) {
  // 0 bright; 1 brighter still but 10 degrees from 0; 2-8 second magnitude round the sky; 9 too
  // high; 10 too low; 11 first magnitude opposite.
  const SkyTable table = madeStars({{100, 40, 0.5}, {110, 40, 0.0}, {0, 40, 2.0}, {50, 40, 2.0}, {160, 40, 2.2},
                                    {200, 40, 2.0}, {250, 40, 2.0}, {300, 40, 2.0}, {330, 40, 2.9}, {20, 80, -1.0},
                                    {220, 3, -1.0}, {280, 30, 1.0}});
  const std::vector<SelectedStar> selected = selectedStars(table);
  ASSERT_EQ(selected.size(), 7u);
  std::vector<std::size_t> chosen;
  for (const SelectedStar& s : selected) chosen.push_back(s.index);
  const auto has = [&](std::size_t i) { return std::find(chosen.begin(), chosen.end(), i) != chosen.end(); };
  EXPECT_TRUE(has(1)) << "the brightest first-magnitude star";
  EXPECT_FALSE(has(0)) << "within 20 degrees of a brighter one taken";
  EXPECT_TRUE(has(11));
  EXPECT_FALSE(has(9)) << "above 65 degrees";
  EXPECT_FALSE(has(10)) << "below 10 degrees";
  EXPECT_FALSE(has(8)) << "a third-magnitude star where a second fills the gap as well";
  for (std::size_t k = 1; k < selected.size(); ++k) EXPECT_LT(table.bodies[chosen[k - 1]].zn, table.bodies[chosen[k]].zn);
  EXPECT_EQ(std::count_if(selected.begin(), selected.end(), [](const SelectedStar& s) { return s.best; }), 3);
}

TEST(SelectedStars, aHighLatitudeSkyWidensTheBand) {
  // Only three stars within 10 to 65 degrees; four more between 5 and 10 or 65 and 75.
  const SkyTable table = madeStars({{0, 30, 1}, {120, 30, 1}, {240, 30, 1}, {60, 7, 2}, {180, 70, 2}, {300, 8, 2},
                                    {90, 72, 2}, {200, 2, 0}, {270, 85, 0}});
  const std::vector<SelectedStar> selected = selectedStars(table);
  EXPECT_EQ(selected.size(), 7u);
  for (const SelectedStar& s : selected) EXPECT_LT(s.index, 7u);
}

}  // namespace
}  // namespace tarnwell
