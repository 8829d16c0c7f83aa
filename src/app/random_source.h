#pragma once

#include <cstdint>
#include <random>

// Uniform random integers for generation and simulation. The program seeds one
// instance from the clock at the main window's first show; tests inject a seed.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) : m_engine(seed) {}
    void Seed(uint64_t seed) { m_engine.seed(seed); }
    // Uniform integer in 0..n-1; n must be at least 1.
    int Below(int n) { return static_cast<int>(std::uniform_int_distribution<uint32_t>(0, n - 1)(m_engine)); }

private:
    std::mt19937_64 m_engine;
};
