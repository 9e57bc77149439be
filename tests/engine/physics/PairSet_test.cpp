#include "engine/physics/detail/PairSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

using namespace Engine;

namespace
{

struct Entry
{
    PairKey key;
    int payload = 0;
};

std::vector<PairKey> Sorted(std::vector<PairKey> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Pairs come and go as in play, over few colliders so that keys crowd the index, which grows and
// empties again: after every change the set finds exactly what a plain map holds, payload included,
// and each collider lists exactly its own pairs.
TEST(PairSetTest, FindsWhatItHoldsThroughAddsRemovesAndSweeps)
{
    PairSet<Entry> set;
    std::map<PairKey, int> expected;
    std::mt19937 random(12345);
    auto check = [&](int round)
    {
        ASSERT_EQ(set.size(), expected.size()) << "round " << round;
        for (std::uint64_t a = 0; a < 24; ++a)
        {
            std::vector<PairKey> own;
            for (std::uint64_t b = a + 1; b < 24; ++b)
            {
                const PairKey key{a, b};
                const auto held = expected.find(key);
                Entry* found = set.Find(key);
                ASSERT_EQ(found != nullptr, held != expected.end())
                    << "round " << round << " pair " << a << "," << b;
                if (found)
                {
                    EXPECT_EQ(found->payload, held->second);
                    EXPECT_EQ(found->key, key);
                }
            }
            for (const auto& [key, payload] : expected)
            {
                if (key.orderA == a || key.orderB == a)
                {
                    own.push_back(key);
                }
            }
            ASSERT_EQ(Sorted(set.PairsOf(a)), own) << "round " << round << " collider " << a;
        }
    };
    for (int round = 0; round < 3000; ++round)
    {
        const std::uint64_t a = random() % 23;
        const std::uint64_t b = a + 1 + random() % (23 - a);
        const PairKey key{a, b};
        const int action = static_cast<int>(random() % 10);
        if (action < 6 && !expected.contains(key))
        {
            set.Add(key).payload = round;
            expected[key] = round;
        }
        else if (action < 9)
        {
            set.Remove(key);
            expected.erase(key);
        }
        else
        {
            // A sweep, as at the end of a step: every pair of one collider ends at once.
            std::vector<PairKey> taken;
            set.RemoveIf([a](const Entry& entry) { return entry.key.orderA == a || entry.key.orderB == a; },
                         [&taken](Entry& entry) { taken.push_back(entry.key); });
            std::vector<PairKey> ended;
            std::erase_if(expected,
                          [&](const auto& held)
                          {
                              const bool ends = held.first.orderA == a || held.first.orderB == a;
                              if (ends)
                              {
                                  ended.push_back(held.first);
                              }
                              return ends;
                          });
            EXPECT_EQ(Sorted(taken), ended) << "round " << round;
        }
        if (round % 7 == 0 || round > 2900)
        {
            check(round);
        }
    }
    set.Clear();
    expected.clear();
    check(-1);
}

} // namespace
