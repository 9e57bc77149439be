#include "game/gameplay/BoatPilot.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/Boat.h"
#include "game/gameplay/CollectDummy.h"
#include "game/gameplay/Island.h"
#include "game/gameplay/Pickups.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane
{
namespace
{
using Engine::Vector2;
using Engine::Vector3;

Vector2 Flat(const Vector3& v)
{
    return {v.x, v.z};
}

int ClaimedSeats(const Boat& boat)
{
    int claimed = 0;
    for (const auto& seat : boat.m_dummiesPositions)
    {
        claimed += seat.first ? 1 : 0;
    }
    // Survivors beyond the seats (none when the bot keeps its margin) still count.
    return std::max(claimed, boat.GetCharacterCount());
}

bool Collectable(const CollectDummy& survivor)
{
    return !survivor.m_isCollected && !survivor.m_dead && !survivor.m_onBoat;
}

float RangeRadius(const Island& island)
{
    const Engine::SphereCollider* range = island.m_sphereCollider.Get();
    return range ? range->radius() * island.transform().worldScale().x : 4.0f;
}

/// Survivors still standing on `island`.
int WaitingOn(const Island& island)
{
    int waiting = 0;
    for (const auto& survivor : island.dummiesOnIsland)
    {
        waiting += survivor && Collectable(*survivor) ? 1 : 0;
    }
    return waiting;
}

/// How far the hull reaches from the boat's centre: an island's range notices the hull, not the centre.
float HullReach(const Boat& boat)
{
    const Engine::BoxCollider* hull = boat.sceneObject().Find<Engine::BoxCollider>();
    if (!hull)
    {
        return 0.0f;
    }
    const Vector3 half = hull->size() * 0.5f;
    return std::max(half.x, half.z);
}
/// An island whose range the boat must keep out of: all its survivors would walk over and overload it.
struct KeepOut
{
    Vector2 centre;
    float radius = 0.0f;
};

/// Where to go, and how close it wants the boat.
struct Goal
{
    bool valid = false;
    Vector2 point;
    Engine::ObjectId id;
    const char* intent = "idle";
};

std::vector<Vector2> ActiveMines()
{
    std::vector<Vector2> mines;
    for (CollectMine* mine : Engine::Runtime::Current()->FindEvery<CollectMine>())
    {
        if (mine->active())
        {
            mines.push_back(Flat(mine->transform().position()));
        }
    }
    return mines;
}

/// How far the pilot keeps from the boats it steers around.
constexpr float kBoatClearance = 4.0f;

/// Distance from `point` to the nearest mine (a large number when there is none).
float MineClearance(Vector2 point, const std::vector<Vector2>& mines)
{
    float nearest = 1e9f;
    for (const Vector2& mine : mines)
    {
        nearest = std::min(nearest, (mine - point).Length());
    }
    return nearest;
}

/// A point on the circle of `radius` around `centre` near the boat and clear of mines.
Vector2 ApproachPoint(Vector2 centre, float radius, Vector2 boat, const std::vector<Vector2>& mines,
                      const std::vector<Vector2>& boats)
{
    Vector2 best = centre;
    float bestCost = std::numeric_limits<float>::max();
    for (int i = 0; i < 16; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / 16.0f;
        const Vector2 point = centre + Vector2(std::cos(angle), std::sin(angle)) * radius;
        const float clearance = MineClearance(point, mines);
        float cost = (point - boat).Length() + (clearance < 4.5f ? (4.5f - clearance) * 20.0f : 0.0f);
        // A spot another boat holds is taken: pick a free one on the circle.
        if (const float room = MineClearance(point, boats); room < kBoatClearance)
        {
            cost += (kBoatClearance - room) * 10.0f;
        }
        if (cost < bestCost)
        {
            bestCost = cost;
            best = point;
        }
    }
    return best;
}

/// A coarse grid over the water for finding a way round mines, islands and the home boat.
class WaterGrid
{
public:
    static constexpr float kCell = 1.0f;

    WaterGrid(Vector2 a, Vector2 b)
    {
        m_origin = Vector2(std::min(a.x, b.x), std::min(a.y, b.y)) - Vector2(25.0f, 25.0f);
        const Vector2 far = Vector2(std::max(a.x, b.x), std::max(a.y, b.y)) + Vector2(25.0f, 25.0f);
        m_width = static_cast<int>((far.x - m_origin.x) / kCell) + 1;
        m_height = static_cast<int>((far.y - m_origin.y) / kCell) + 1;
        m_cost.assign(static_cast<std::size_t>(m_width * m_height), 1.0f);
    }
    /// Marks the disc as impassable, with a band of extra cost around it.
    void Block(Vector2 centre, float radius, float band)
    {
        const int reach = static_cast<int>((radius + band) / kCell) + 1;
        const auto [cx, cy] = CellOf(centre);
        for (int y = cy - reach; y <= cy + reach; ++y)
        {
            for (int x = cx - reach; x <= cx + reach; ++x)
            {
                if (!Inside(x, y))
                {
                    continue;
                }
                const float distance = (CentreOf(x, y) - centre).Length();
                float& cost = m_cost[Index(x, y)];
                if (distance < radius)
                {
                    cost = kBlocked;
                }
                else if (distance < radius + band && cost < kBlocked)
                {
                    cost += 4.0f * (radius + band - distance) / band;
                }
            }
        }
    }
    /// The point to head for next on the cheapest way from `from` to `to` (`to` itself when in sight).
    Vector2 Next(Vector2 from, Vector2 to) const
    {
        const auto [sx, sy] = CellOf(from);
        auto [gx, gy] = CellOf(to);
        if (!Inside(sx, sy) || !Inside(gx, gy))
        {
            return to;
        }
        const int count = m_width * m_height;
        std::vector<float> best(static_cast<std::size_t>(count), std::numeric_limits<float>::max());
        std::vector<int> previous(static_cast<std::size_t>(count), -1);
        using Item = std::pair<float, int>;
        std::vector<Item> heap;
        const int start = static_cast<int>(Index(sx, sy));
        const int goal = static_cast<int>(Index(gx, gy));
        best[static_cast<std::size_t>(start)] = 0.0f;
        heap.emplace_back(0.0f, start);
        while (!heap.empty())
        {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            const auto [distance, cell] = heap.back();
            heap.pop_back();
            if (cell == goal)
            {
                break;
            }
            if (distance > best[static_cast<std::size_t>(cell)])
            {
                continue;
            }
            const int x = cell % m_width, y = cell / m_width;
            for (int dy = -1; dy <= 1; ++dy)
            {
                for (int dx = -1; dx <= 1; ++dx)
                {
                    if ((dx == 0 && dy == 0) || !Inside(x + dx, y + dy))
                    {
                        continue;
                    }
                    const int next = static_cast<int>(Index(x + dx, y + dy));
                    // A blocked cell is very dear rather than closed, so that a boat already inside a
                    // disc finds the shortest way out of it.
                    const float step = std::min(m_cost[static_cast<std::size_t>(next)], 60.0f);
                    const float length = (dx != 0 && dy != 0) ? 1.4142f : 1.0f;
                    const float candidate = distance + length * step;
                    if (candidate < best[static_cast<std::size_t>(next)])
                    {
                        best[static_cast<std::size_t>(next)] = candidate;
                        previous[static_cast<std::size_t>(next)] = cell;
                        heap.emplace_back(candidate, next);
                        std::push_heap(heap.begin(), heap.end(), std::greater<>());
                    }
                }
            }
        }
        if (previous[static_cast<std::size_t>(goal)] < 0)
        {
            return to;
        }
        // Walk back from the goal to the cell a few steps from the boat.
        std::vector<int> path;
        for (int cell = goal; cell != start && cell >= 0; cell = previous[static_cast<std::size_t>(cell)])
        {
            path.push_back(cell);
        }
        if (path.size() <= 3)
        {
            return to;
        }
        const int ahead = path[path.size() - 3];
        return CentreOf(ahead % m_width, ahead / m_width);
    }

private:
    static constexpr float kBlocked = 1e6f;
    std::pair<int, int> CellOf(Vector2 point) const
    {
        return {static_cast<int>(std::floor((point.x - m_origin.x) / kCell)),
                static_cast<int>(std::floor((point.y - m_origin.y) / kCell))};
    }
    Vector2 CentreOf(int x, int y) const
    {
        return m_origin +
               Vector2((static_cast<float>(x) + 0.5f) * kCell, (static_cast<float>(y) + 0.5f) * kCell);
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * m_width + x); }

    Vector2 m_origin;
    int m_width = 0, m_height = 0;
    std::vector<float> m_cost;
};

/// Stick towards `point` with damping on the boat's velocity, so that the boat stops there.
Vector2 Seek(Vector2 position, Vector2 velocity, Vector2 point)
{
    const Vector2 toPoint = point - position;
    Vector2 stick = toPoint * 0.4f - velocity * 0.3f;
    return stick;
}

/// Pushes away from mines, from islands the boat is not visiting (the range of one with survivors, the
/// shore of an emptied one), hard from the ranges in `keepOut`, and from the boats in `boats`.
Vector2 Avoid(Vector2 position, Vector2 velocity, Engine::ObjectId visiting,
              const std::vector<Vector2>& boats, const std::vector<KeepOut>& keepOut)
{
    Vector2 push = Vector2::Zero();
    const Vector2 ahead = position + velocity * 0.6f;
    for (const Vector2& other : boats)
    {
        const Vector2 away = ahead - other;
        const float distance = away.Length();
        if (distance < kBoatClearance && distance > 1e-3f)
        {
            const float strength = (kBoatClearance - distance) / kBoatClearance;
            push += away / distance * (strength * 3.0f);
        }
    }
    for (CollectMine* mine : Engine::Runtime::Current()->FindEvery<CollectMine>())
    {
        if (!mine->active())
        {
            continue;
        }
        const Vector2 away = ahead - Flat(mine->transform().position());
        const float distance = away.Length();
        const float reach = 5.5f;
        if (distance < reach && distance > 1e-3f)
        {
            const float strength = (reach - distance) / reach;
            push += away / distance * (strength * strength * 6.0f);
        }
    }
    for (Island* island : Engine::Runtime::Current()->FindEvery<Island>())
    {
        if (island->Id() == visiting)
        {
            continue;
        }
        const Vector2 away = ahead - Flat(island->transform().position());
        const float distance = away.Length();
        // An emptied island is only its shore; one with survivors, its range.
        const float reach = RangeRadius(*island) + (WaitingOn(*island) > 0 ? 1.5f : -1.0f);
        if (distance < reach && distance > 1e-3f)
        {
            push += away / distance * ((reach - distance) / 2.5f * 1.5f);
        }
    }
    for (const KeepOut& range : keepOut)
    {
        const Vector2 away = ahead - range.centre;
        const float distance = away.Length();
        const float reach = range.radius + 1.0f;
        if (distance < reach && distance > 1e-3f)
        {
            push += away / distance * (3.0f * (reach - distance));
        }
    }
    return push;
}
/// Signed angle in degrees from `from` to `to` on the water, positive clockwise seen from above (the
/// way the boat turns when pushed to its right).
float SignedAngle(Vector2 from, Vector2 to)
{
    return std::atan2(from.y * to.x - from.x * to.y, Vector2::Dot(from, to)) *
           Engine::Math::kDegreesPerRadian;
}

Vector2 Rotate(Vector2 v, float degrees)
{
    const float radians = -degrees * Engine::Math::kRadiansPerDegree;
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// A unit push off an obstacle whose outward normal is `offIt`, leaning along it towards `wanted`.
Vector2 ShoveOff(Vector2 offIt, Vector2 wanted)
{
    const Vector2 along = wanted - offIt * Vector2::Dot(wanted, offIt);
    const Vector2 push = along.LengthSquared() > 1e-6f ? offIt + along.Normalized() * 0.7f : offIt;
    return push.Normalized();
}
} // namespace

Vector2 BoatPilot::Manoeuvre(const Boat& boat, Vector2 stick, Vector2 velocity)
{
    // The push never points far from the heading, so a boat cannot back away: to turn round it drives
    // a tight arc, and when its bow is jammed against something it slides sideways out of it.
    const float now = Engine::Time::seconds();
    if (boat.Id() != m_boat)
    {
        m_boat = boat.Id();
        m_stuckSinceSeconds = -1.0f;
        m_escapeUntilSeconds = -1.0f;
        m_arcSinceSeconds = -1.0f;
    }
    Vector2 forward = Flat(boat.transform().forward());
    forward = forward.LengthSquared() > 1e-6f ? forward.Normalized() : Vector2(0.0f, 1.0f);
    const float strength = stick.Length();
    // A handled hull against a shore or another hull often cannot swing its ends round where it lies
    // (they would sweep into it), but it backs straight off when pushed away from it: an arc that does
    // not turn it, or a jam, gives way to shoving off.
    const bool againstIt = boat.m_handling.enabled() && boat.m_handling.Touching(boat.m_obstacle);
    Vector2 offIt = Flat(boat.m_obstacle.normal);
    offIt = offIt.LengthSquared() > 1e-6f ? offIt.Normalized() : -forward;
    if (now < m_escapeUntilSeconds)
    {
        return m_escape;
    }
    if (strength > 0.4f && velocity.Length() < 0.25f)
    {
        if (m_stuckSinceSeconds < 0.0f)
        {
            m_stuckSinceSeconds = now;
        }
        else if (now - m_stuckSinceSeconds > 1.0f)
        {
            const float side = SignedAngle(forward, stick) >= 0.0f ? 1.0f : -1.0f;
            m_escape = againstIt ? ShoveOff(offIt, stick) : Rotate(forward, side * 90.0f);
            m_escapeUntilSeconds = now + 1.5f;
            m_stuckSinceSeconds = -1.0f;
            return m_escape;
        }
    }
    else
    {
        m_stuckSinceSeconds = -1.0f;
    }
    const float angle = SignedAngle(forward, stick);
    if (!againstIt || std::fabs(angle) <= 100.0f || strength <= 0.2f)
    {
        m_arcSinceSeconds = -1.0f;
    }
    if (std::fabs(angle) > 100.0f && strength > 0.2f)
    {
        if (againstIt && ArcIsJammed(forward, now))
        {
            // The arc does not swing the hull round against it: back off it (away from it the stick
            // goes as it is, else the way the boat wants to go along it), and turn once clear.
            m_escape = Vector2::Dot(stick, offIt) > 0.0f ? stick.Normalized() : ShoveOff(offIt, stick);
            m_escapeUntilSeconds = now + 0.8f;
            return m_escape;
        }
        // Turn towards the wanted side unless that arc runs into a mine and the other one does not.
        const Vector2 position = Flat(boat.transform().position());
        const std::vector<Vector2> mines = ActiveMines();
        auto arcClearance = [&](float side)
        {
            const Vector2 turn = Rotate(forward, side * 90.0f);
            return std::min(MineClearance(position + forward * 1.5f + turn * 1.5f, mines),
                            MineClearance(position + turn * 3.0f, mines));
        };
        float side = angle > 0.0f ? 1.0f : -1.0f;
        if (arcClearance(side) < 3.5f && arcClearance(-side) > arcClearance(side))
        {
            side = -side;
        }
        return Rotate(forward, side * 90.0f) * std::max(strength, 0.8f);
    }
    return stick;
}

bool BoatPilot::ArcIsJammed(Vector2 forward, float now)
{
    if (m_arcSinceSeconds < 0.0f)
    {
        m_arcSinceSeconds = now;
        m_arcHeading = forward;
        return false;
    }
    if (now - m_arcSinceSeconds < 0.5f)
    {
        return false;
    }
    // Half a second into the arc and the heading has hardly moved: the hull is held where it lies.
    const bool held = std::fabs(SignedAngle(m_arcHeading, forward)) < 10.0f;
    m_arcSinceSeconds = -1.0f;
    return held;
}

Vector2 BoatPilot::Steer(const Boat* boat, const Boat* home, const std::vector<const Boat*>& avoid)
{
    if (!boat || !home || boat->isSinking())
    {
        m_intent = "idle";
        return Vector2::Zero();
    }
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    const Vector2 position = Flat(boat->transform().position());
    const Vector2 velocity = boat->rb() ? Flat(boat->rb()->velocity()) : Vector2::Zero();
    const std::vector<Vector2> mines = ActiveMines();
    std::vector<Vector2> boats;
    for (const Boat* other : avoid)
    {
        if (other && other != boat)
        {
            boats.push_back(Flat(other->transform().position()));
        }
    }

    const int claimed = ClaimedSeats(*boat);
    // Survivors of an island whose range the hull is in walk over to it: they count in the load before
    // they have a seat, or the boat would take the next island's on top of them.
    const float hullReach = HullReach(*boat);
    int coming = 0;
    for (Island* island : runtime.FindEvery<Island>())
    {
        if ((Flat(island->transform().position()) - position).Length() < RangeRadius(*island) + hullReach)
        {
            coming += WaitingOn(*island);
        }
    }
    const int load = claimed + coming;
    const int homeNeed = std::max(0, home->m_maxCapacity - ClaimedSeats(*home));

    // Sources of survivors: floating ones, and islands with survivors left.
    Goal best;
    float bestDistance = std::numeric_limits<float>::max();
    int collectable = 0;
    for (CollectDummy* survivor : runtime.FindEvery<CollectDummy>())
    {
        if (!Collectable(*survivor) || survivor->linkedIsland)
        {
            continue;
        }
        ++collectable;
        Vector2 spot = Flat(survivor->transform().position());
        // The collect range reaches the survivor from a little way off: stay on the side away from mines.
        Vector2 nearestMine;
        if (const float clearance = MineClearance(spot, mines); clearance < 4.5f)
        {
            for (const Vector2& mine : mines)
            {
                if ((mine - spot).Length() <= clearance + 1e-3f)
                {
                    nearestMine = mine;
                }
            }
            const Vector2 away = spot - nearestMine;
            spot = spot + (away.LengthSquared() > 1e-6f ? away.Normalized() : Vector2(0.0f, -1.0f)) * 1.6f;
        }
        const float distance = (spot - position).Length();
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = {true, spot, survivor->Id(), "collect"};
        }
    }
    for (Island* island : runtime.FindEvery<Island>())
    {
        const int waiting = WaitingOn(*island);
        if (waiting == 0)
        {
            continue;
        }
        collectable += waiting;
        const Vector2 centre = Flat(island->transform().position());
        // Inside the range, just off the shore and clear of mines: the survivors walk to the boat.
        const Vector2 shore =
            ApproachPoint(centre, std::max(1.5f, RangeRadius(*island) - 2.0f), position, mines, boats);
        const float distance = (shore - position).Length();
        // Stay with the island being emptied rather than hopping between sources.
        const float bias = island->Id() == m_target ? 0.5f : 1.0f;
        // An island gives all its survivors at once: visit it only when they all fit, unless the boat
        // is empty (then it leaves early, before the rest reach the shore).
        const bool inRange = (centre - position).Length() < RangeRadius(*island) + hullReach;
        const bool fits = load == 0 || load + (inRange ? 0 : waiting) <= boat->m_maxCapacity - 1;
        if (fits && distance * bias < bestDistance)
        {
            bestDistance = distance * bias;
            best = {true, shore, island->Id(), "collect"};
        }
    }

    // Keep a margin below the capacity: survivors walking to the shore may still jump on the way out.
    const int greedy = static_cast<int>(std::lround(static_cast<float>(boat->m_maxCapacity) * m_greed));
    const int limit = std::max(1, std::min(std::min(boat->m_maxCapacity - 3, greedy), std::max(homeNeed, 1)));
    const bool deliver = claimed > 0 && (claimed >= limit || collectable == 0 || !best.valid);
    Goal goal = best;
    if (deliver || (!best.valid && claimed > 0))
    {
        BigBoat* station = nullptr;
        for (BigBoat* candidate : runtime.FindEvery<BigBoat>())
        {
            if (candidate->m_bigBoat.Get() == home)
            {
                station = candidate;
            }
        }
        const Vector2 centre = Flat(home->transform().position());
        float reach = 4.0f;
        if (station)
        {
            if (auto* range = station->Find<Engine::SphereCollider>())
            {
                reach = range->radius();
            }
        }
        goal = {true, ApproachPoint(centre, std::max(2.0f, reach - 2.5f), position, mines, boats), home->Id(),
                "deliver"};
        if (station && station->IsInRange(boat))
        {
            goal.intent = "wait";
        }
    }
    if (!goal.valid)
    {
        m_intent = "idle";
        return Vector2::Zero();
    }
    m_intent = goal.intent;
    m_target = goal.id;

    WaterGrid grid(position, goal.point);
    for (const Vector2& mine : mines)
    {
        grid.Block(mine, 3.8f, 3.0f);
    }
    std::vector<KeepOut> keepOut;
    for (Island* island : runtime.FindEvery<Island>())
    {
        const float range = RangeRadius(*island);
        const Vector2 centre = Flat(island->transform().position());
        const int waiting = WaitingOn(*island);
        const bool inRange = (centre - position).Length() < range + hullReach;
        if (island->Id() != goal.id && waiting > 0 && !inRange && load + waiting > boat->m_maxCapacity - 1)
        {
            // Its survivors would overload the boat: the whole hull stays out of its range.
            keepOut.push_back({centre, range + hullReach});
            grid.Block(centre, range + 1.0f, 1.5f);
            continue;
        }
        // Islands not being visited: stay out of their range. The one visited, and an emptied one (its
        // range gives nothing), only their shore.
        grid.Block(centre, island->Id() == goal.id || waiting == 0 ? range - 2.5f : range + 0.5f, 1.5f);
    }
    if (goal.id != home->Id())
    {
        grid.Block(Flat(home->transform().position()), 5.5f, 1.5f);
    }
    for (const Vector2& other : boats)
    {
        grid.Block(other, 2.0f, 2.0f);
    }
    if (claimed >= boat->m_maxCapacity - 2)
    {
        // Nearly full: brushing past a floating survivor would pick it up and overload the boat.
        for (CollectDummy* survivor : runtime.FindEvery<CollectDummy>())
        {
            if (Collectable(*survivor) && !survivor->linkedIsland)
            {
                grid.Block(Flat(survivor->transform().position()), 4.0f, 1.0f);
            }
        }
    }
    const Vector2 waypoint = grid.Next(position, goal.point);
    Vector2 stick = Seek(position, velocity, waypoint) + Avoid(position, velocity, goal.id, boats, keepOut);
    if (stick.LengthSquared() > 1.0f)
    {
        stick = stick.Normalized();
    }
    return Manoeuvre(*boat, stick, velocity);
}

} // namespace Orvane
