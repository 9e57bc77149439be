#include "engine/core/Random.h"

namespace Engine
{
namespace
{
// xorshift128: small, fast and identical on every platform, unlike the standard distributions.
std::uint32_t g_state[4] = {123456789u, 362436069u, 521288629u, 88675123u};
} // namespace

void Random::Seed(std::uint32_t seed)
{
    // Spread the seed over the state with splitmix32 so that nearby seeds give unrelated sequences.
    std::uint32_t z = seed;
    for (std::uint32_t& word : g_state)
    {
        z += 0x9E3779B9u;
        std::uint32_t x = z;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        word = x ^ (x >> 16);
    }
    if ((g_state[0] | g_state[1] | g_state[2] | g_state[3]) == 0)
    {
        g_state[0] = 1;
    }
}

std::uint32_t Random::Next()
{
    std::uint32_t t = g_state[3];
    const std::uint32_t s = g_state[0];
    g_state[3] = g_state[2];
    g_state[2] = g_state[1];
    g_state[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    g_state[0] = t ^ s ^ (s >> 19);
    return g_state[0];
}

int Random::Between(int min, int max)
{
    if (max <= min)
    {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
}

float Random::Between(float min, float max) { return min + (max - min) * Unit(); }

float Random::Unit() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

} // namespace Engine
