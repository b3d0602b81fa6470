// The fix report as a table for a person, fitting 80 columns.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "fix/FixReport.h"
#include "quantities/UtcTime.h"

namespace tarnwell {

// The ellipse as the text gives it: "95% ellipse 11.0 x 10.1 nm, major axis 011-191".
std::string ellipseText(const ErrorEllipse& ellipse);

// The text: a header with the fix time and the DR, a table of the sights (time, body and limb,
// Hs, Ho, GHA, Dec, Hc, Zn, intercept toward or away, residual), then the fix in degrees and
// minutes to 0.1', its distance and bearing from the DR and its 95% ellipse; or the single line,
// or the reason no fix can be given. Sights of more than one UTC date have each date on a line
// above its sights. Every line is at most 79 columns: a longer one is wrapped at a blank, its
// continuation indented two more; an altitude column widened for "-10 52.5" takes its room from
// the body's names.
// withSteps: under each sight worked from a log, its steps as a strip form sets them out
// (sightStepsLines).
std::string fixReportText(const FixReport& report, bool withSteps = false);
// The same text written to out as it is made, a block of the table's rows at a time.
void writeFixReportText(const FixReport& report, std::ostream& out, bool withSteps = false);

// The run's settings as the text gives them under its title, two lines: "Height of eye 3.1 m,
// index error 0.4' on the arc, sea horizon" and "10.0 C, 1010.0 hPa, sight error 1.0', DUT1
// +0.00 s" (no height of eye off the sea horizon, where there is no dip).
std::string settingsLines(const FixReport& report);

// One sight's steps, three lines indented under the body's column, each correction in minutes as
// it is added: "IE +1.2'  dip -2.8'  Ha 45 15.6  R -1.0' x0.96", then "SD +15.9'  par +0.1' (HP
// 0.1')  aug +0.2'  add +0.0'  Ho 45 30.6" (SD for a limb, the parallax where the body has one,
// the augmentation for the Moon's limb), then "GHA   0 45.6  Dec N15 28.0  LHA 316 55.6". R is the
// mean refraction at 10 C and 1010 hPa and x its temperature and pressure's factor (the actual
// refraction over the mean); add is the additional correction, that factor's part; aug the
// Moon's augmentation, the semi-diameter the observer sees less the Earth centre's, asin(k sin HP).
std::string sightStepsLines(const SightSteps& steps);

// One sight's figures as the table writes them (the altitudes in their usual 7 columns): Ho,
// GHA ("123 45.6"), Dec ("N12 34.5"), Hc, Zn ("045"), the intercept toward or away ("  1.2T") and,
// when the sights gave a fix, the residual with the wild sight's flag ("* +0.3", "  -0.1"; empty
// without a fix). i is a sight of report.result.lines.
struct SightFigures {
  std::string ho, gha, dec, hc, zn, intercept, residual;
};
SightFigures sightFigures(const FixReport& report, std::size_t i);

// What the text says under its table: the fix with its ellipse and sight error (and the wild
// sight and the fix without it), or the single line, or the reason there is no fix; lines not
// yet wrapped to the text's width.
std::string fixOutcomeLines(const FixReport& report);

// A track of legs, a line a leg as the text shows it under the DR, from the leg's start: "  09:00:00
// course 130, speed 6.0 kn, current 250 1.5 kn, made good 142 6.8 kn" (the date too when it is
// not the DR's).
std::string trackLegsText(const Track& track);

}  // namespace tarnwell
