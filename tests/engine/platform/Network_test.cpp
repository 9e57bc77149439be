/*
 * Checks how reachability is decided: an override answers first, then a remembered result, and
 * otherwise the probe runs. The fixture installs a probe that counts its calls, so a test can tell
 * a new check from a reused one and choose the answer through m_reachable. The route tests give
 * text in the format of /proc/net/route to the parser, and the last test runs the system check
 * itself.
 */
#include "engine/platform/Network.h"

#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{
class NetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Network::SetProbe(
            [this]
            {
                ++m_probes;
                return m_reachable;
            });
    }
    Runtime m_runtime; ///< a clean world: no override, nothing cached
    int m_probes = 0;
    bool m_reachable = true;
};

TEST_F(NetworkTest, OverrideWinsWithoutChecking)
{
    // The probe would say the opposite of the override both times, so these results can come only
    // from the override.
    Network::SetOverride(false);
    EXPECT_EQ(Network::CurrentReachability(), Reachability::Offline);
    Network::SetOverride(true);
    m_reachable = false;
    EXPECT_EQ(Network::CurrentReachability(), Reachability::LocalNetwork);
    EXPECT_EQ(m_probes, 0);

    Network::SetOverride(std::nullopt);
    EXPECT_FALSE(Network::Override().has_value());
    EXPECT_EQ(Network::CurrentReachability(), Reachability::Offline);
    EXPECT_EQ(m_probes, 1);
}

TEST_F(NetworkTest, RealCheckIsReusedUntilRefreshed)
{
    EXPECT_EQ(Network::CurrentReachability(), Reachability::LocalNetwork);
    // The changed answer must stay unseen through the 100 calls below, until Refresh drops the
    // remembered one.
    m_reachable = false;
    for (int frame = 0; frame < 100; ++frame)
    {
        Network::CurrentReachability();
    }
    EXPECT_EQ(m_probes, 1);
    EXPECT_EQ(Network::CurrentReachability(), Reachability::LocalNetwork);

    Network::Refresh();
    EXPECT_EQ(Network::CurrentReachability(), Reachability::Offline);
    EXPECT_EQ(m_probes, 2);
}

TEST(NetworkRouteTest, DefaultRouteIsFoundInProcNetRoute)
{
    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // A default route has destination 00000000 and the "up" bit, the lowest one, in its flags:
    // 0003 has it, 0002 does not. The second case finds the route in the last row, without a
    // newline at the end. The loopback row is refused although it meets both conditions.
    const std::pair<std::string, bool> cases[] = {
        {header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", true},
        {header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
                  "wlan0\t00000000\t0102A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0",
         true},
        {header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", false}, // no default
        {header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false}, // not up
        {header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
        {header + "eth0\t00000000\t0102A8C0\n", false}, // cut short
        {header + "eth0\tzz\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", false},
        {"eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", false}, // only a header line
        {"", false},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(Network::HasDefaultRoute(text), expected) << text;
    }
}

TEST(NetworkRouteTest, SystemCheckAnswers)
{
    Runtime runtime;
    // The answer depends on the machine, so it is compared with a direct probe and not with a
    // fixed value.
    const bool reachable = Network::ProbeSystem();
    EXPECT_EQ(Network::CurrentReachability(), reachable ? Reachability::LocalNetwork : Reachability::Offline);
}

} // namespace
} // namespace Engine
