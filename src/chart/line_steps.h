// Lines drawn into pictures step one pixel of their longer extent at a
// time: the point of step k of 0..n is a + d * k / n on each axis (division
// towards zero, in 64 bits). Ends read from a file may lie far outside the
// picture, so the drawing walks only the steps that can reach it.
#pragma once

#include <algorithm>

// The steps k of 0..n whose coordinate a + d * k / n lies in lo..hi; the
// coordinate moves one way only, so they form one range, found by halving.
// false when there are none.
inline bool LineStepRange(long long a, long long d, long long n, long long lo, long long hi, long long& from,
                          long long& to)
{
    auto at = [&](long long k) { return a + d * k / n; };
    auto firstWhere = [&](auto holds) {
        long long low = 0, high = n + 1;
        while (low < high) {
            long long mid = low + (high - low) / 2;
            if (holds(mid))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    if (d >= 0) {
        from = firstWhere([&](long long k) { return at(k) >= lo; });
        to = firstWhere([&](long long k) { return at(k) > hi; }) - 1;
    } else {
        from = firstWhere([&](long long k) { return at(k) <= hi; });
        to = firstWhere([&](long long k) { return at(k) < lo; }) - 1;
    }
    return from <= to;
}
