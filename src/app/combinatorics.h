#pragma once

#include <cstdint>

// C(n, k) exactly in 64 bits for the sizes of the games (C(49, 12) = 92263734836);
// 0 when k < 0 or k > n.
uint64_t Binomial(int n, int k);
