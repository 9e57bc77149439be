#pragma once
// The one uniform random source of the game. Seeded by the host (--seed), so runs can be repeated.

#include <cstdint>

namespace Engine
{

/// Random numbers of the current runtime (each has its own sequence; with no runtime alive, one for the
/// process): integers in [min, max), floats in [min, max].
class Random
{
public:
    /// Restarts the sequence from `seed`.
    static void Seed(std::uint32_t seed);
    /// An integer in [min, max); returns min when max <= min.
    static int Between(int min, int max);
    /// A float in [min, max] (both ends included).
    static float Between(float min, float max);
    /// A float in [0, 1].
    static float Unit();

private:
    static std::uint32_t Next();
};

} // namespace Engine
