// The error ellipse of a position from its covariance.
#pragma once

namespace tarnwell {

// The 95% ellipse of a two-dimensional normal error: the semi-axes are sqrt(chi2(2, 0.95)) =
// sqrt(-2 ln 0.05) = 2.4477 standard deviations along the principal axes (the chi-square
// quantile with two degrees of freedom, whose distribution is exponential: P = 1 - exp(-x/2)).
inline constexpr double ellipse95Scale = 2.4477468306808161;

struct ErrorEllipse {
  double semiMajorNm = 0;     // nautical miles, >= semiMinorNm
  double semiMinorNm = 0;     // nautical miles, >= 0
  double majorAxisBearing = 0;  // degrees true of the major axis, [0, 180)
};

// The ellipse whose semi-axes are `scale` standard deviations along the principal axes of the
// covariance [northNorth northEast; northEast eastEast] (square nautical miles, positive
// semi-definite): the eigenvalues of the symmetric 2 x 2 matrix in closed form, mean +- hypot of the
// half difference and the covariance, and the major axis at half the angle atan2(2 c_ne, c_nn -
// c_ee) from north toward east. Semi-axes in nautical miles, the bearing in degrees [0, 180).
// Exact to round-off (a few ulps; an eigenvalue that rounds below zero is taken as 0); a circle
// (equal axes) is given a bearing of 0.
ErrorEllipse ellipseFromCovariance(double northNorth, double northEast, double eastEast,
                                   double scale = ellipse95Scale);

}  // namespace tarnwell
