// The angles the shape and line tools compute with, to the digits they have
// always used: the stitches they place come out as before only with these.
#pragma once

constexpr double kPi = 3.1415926535;
constexpr double kHalfPi = 1.57079632675;
constexpr double kTwoPi = 6.283185307;
