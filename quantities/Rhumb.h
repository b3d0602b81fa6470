// The rhumb line (loxodrome) on the navigator's sphere, the sphere on which one nautical mile is
// one minute of arc of a great circle (radius navigatorsSphereMetres, quantities/Angles.h): the
// line of constant course that a ship steers and a Mercator chart draws straight.
//
// In closed form on that sphere (the Mercator sailing: D. H. Maling, "Coordinate Systems and Map
// Projections", 2nd ed., 1992, ch. 13; Bowditch, "The American Practical Navigator", 2019, art.
// 2409): the change of latitude is the run times the cosine of the course, the change of
// longitude the departure over the stretch of the line (the change of latitude over that of the
// isometric latitude, formed without cancellation). Held against GeographicLib's Rhumb on the
// same sphere (tests/quantities/RhumbTest.cpp): within 1e-9 nm and 1e-9 degree of course.
#pragma once

#include <optional>

#include "quantities/Position.h"

namespace tarnwell {

// A rhumb-line course and distance from one place to another.
struct CourseDistance {
  double distanceNm = 0;  // nautical miles, >= 0
  double course = 0;      // degrees true, [0, 360)
};

// The place reached from `from` (latitude [-90, 90], longitude any) on `course` (degrees true, any
// value) after `distanceNm` nautical miles (negative runs backward along the same line). The
// longitude is folded into [-180, 180]. Nothing when the line reaches or passes a pole (where a
// rhumb line has no longitude), or when an input is not finite.
std::optional<Position> rhumbDirect(const Position& from, double course, double distanceNm);

// The sine and cosine of a course as rhumbDirect takes them (reduced to a quadrant first, so that
// a course of 90 has a cosine of exactly 0): taken once for many runs on one course.
struct RhumbHeading {
  double sine = 0;
  double cosine = 1;
};
RhumbHeading rhumbHeading(double course);
// rhumbDirect on the heading of a course: the same place to the bit, and nothing where it gives
// nothing (a heading of a course that is not finite is not finite).
std::optional<Position> rhumbDirect(const Position& from, const RhumbHeading& heading, double distanceNm);

// The shortest rhumb line from `from` to `to` (latitudes [-90, 90], longitudes any): its length in
// nautical miles and its course in degrees true, [0, 360) (0 for two equal places).
CourseDistance rhumbInverse(const Position& from, const Position& to);

}  // namespace tarnwell
