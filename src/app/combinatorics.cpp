#include "app/combinatorics.h"

uint64_t Binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    if (k > n - k) k = n - k;
    uint64_t result = 1;
    // Each partial product result * (n - k + i) / i is itself a binomial, so the division is exact.
    for (int i = 1; i <= k; ++i) result = result * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return result;
}
