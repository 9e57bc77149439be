/*
 * Runs a small shift-and-xor generator whose four-word state belongs to the current runtime; each
 * number comes from Next, so the order of calls decides what a seed yields.
 */
#include "engine/runtime/Random.h"

#include "engine/runtime/Runtime.h"

namespace Engine
{
namespace
{
// xorshift128: small, fast and identical on every platform, unlike the standard distributions.
struct RandomState
{
    std::uint32_t words[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

std::uint32_t (&State())[4]
{
    return Runtime::CurrentExtension<RandomState>().words;
}
} // namespace

void Random::Seed(std::uint32_t seed)
{
    // Spread the seed over the state with splitmix32 so that nearby seeds give unrelated sequences.
    std::uint32_t z = seed;
    std::uint32_t(&state)[4] = State();
    for (std::uint32_t& word : state)
    {
        z += 0x9E3779B9u;
        std::uint32_t x = z;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        word = x ^ (x >> 16);
    }
    // Next only shifts and xors, so a state of all zeros would yield zeros forever.
    if ((state[0] | state[1] | state[2] | state[3]) == 0)
    {
        state[0] = 1;
    }
}

std::uint32_t Random::Next()
{
    std::uint32_t(&state)[4] = State();
    std::uint32_t t = state[3];
    const std::uint32_t s = state[0];
    state[3] = state[2];
    state[2] = state[1];
    state[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    state[0] = t ^ s ^ (s >> 19);
    return state[0];
}

// Scales a 32-bit draw by the span and keeps the high half: for 10 to 16, a draw of 0x80000000
// gives 3, hence 13. An empty range draws nothing and leaves the sequence where it was.
int Random::Between(int min, int max)
{
    if (max <= min)
    {
        return min;
    }
    // Widened before subtracting, since the span of two ints can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
}

float Random::Between(float min, float max)
{
    return min + (max - min) * Unit();
}

float Random::Unit()
{
    // 24 bits fit a float exactly; dividing by their largest value makes 1 reachable.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

} // namespace Engine
