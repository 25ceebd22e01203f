// Sums of gold that saturate instead of overflowing: amounts come from save files, which may
// hold any number.
#pragma once

#include <climits>

namespace GoldArithmetic {

inline int add(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace GoldArithmetic
