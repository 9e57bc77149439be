#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
std::vector<std::string> g_heard;

struct Listener
{
    explicit Listener(std::string label) : name(std::move(label)) {}
    std::string name;
    Event<int>* event = nullptr;
    // Lets a test change the event from inside a raise; it runs after the value has been noted.
    std::function<void(Listener&)> whileHeard;
    void Hear(int value)
    {
        g_heard.push_back(name + std::to_string(value));
        if (whileHeard)
        {
            whileHeard(*this);
        }
    }
    void Other(int) { g_heard.push_back(name + "-other"); }
};

void FreeListener(int value)
{
    g_heard.push_back("free" + std::to_string(value));
}

class ListenerComponent : public Component
{
public:
    void Hear(int) { g_heard.push_back("component"); }
};
} // namespace

TEST(EventTest, RaisesInOrderAndComparesDelegatesByValue)
{
    g_heard.clear();
    Event<int> event;
    Listener a("a"), b("b");
    event.Add<&Listener::Hear>(&a);
    event.Add(&FreeListener);
    event.Add<&Listener::Hear>(&b);
    event.Add<&Listener::Hear>(&a);  // same pair: ignored
    event.Add<&Listener::Other>(&a); // same target, other method: a new listener
    event.Raise(1);
    // The second Add of a's Hear neither repeats the call nor moves it: a keeps its first place.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a1", "free1", "b1", "a-other"}));

    g_heard.clear();
    event.Remove<&Listener::Hear>(&a);
    event.Remove(&FreeListener);
    event.Remove<&Listener::Hear>(&a); // not listening any more: nothing happens
    event.Raise(2);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"b2", "a-other"}));
    Event<int>().Raise(3); // no listeners: nothing
}

TEST(EventTest, ChangesDuringARaiseFollowTheSnapshotRule)
{
    g_heard.clear();
    Event<int> event;
    Listener a("a"), b("b"), c("c"), d("d"), late("late");
    // a removes b and c (two removals in one raise) and adds `late`.
    a.whileHeard = [&](Listener&)
    {
        // Both listeners stand later in the list than a, so the raise in progress has yet to reach
        // them.
        event.Remove<&Listener::Hear>(&b);
        event.Remove<&Listener::Hear>(&c);
        event.Add<&Listener::Hear>(&late);
    };
    event.Add<&Listener::Hear>(&a);
    event.Add<&Listener::Hear>(&b);
    event.Add<&Listener::Hear>(&c);
    event.Add<&Listener::Hear>(&d);
    event.Raise(1);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a1", "d1"})) << "removed skipped, added waits";

    g_heard.clear();
    a.whileHeard = nullptr;
    event.Raise(2);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a2", "d2", "late2"}));
}

TEST(EventTest, ReentrantRaiseAndSelfRemoval)
{
    g_heard.clear();
    Event<int> event;
    Listener a("a"), b("b");
    a.whileHeard = [&](Listener& self)
    {
        // Removing itself first also ends the recursion: the nested raise no longer finds this
        // listener.
        event.Remove<&Listener::Hear>(&self);
        event.Raise(9); // nested raise while the outer one walks the list
    };
    event.Add<&Listener::Hear>(&a);
    event.Add<&Listener::Hear>(&b);
    event.Raise(1);
    // a hears 1 and leaves, the nested raise gives b9, then the outer raise goes on to b with its
    // own value, b1.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a1", "b9", "b1"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, DestroyedObjectIsNeverCalled)
{
    g_heard.clear();
    Runtime runtime;
    runtime.RegisterScene("S", [](Scene&) {});
    runtime.LoadScene("S");
    runtime.FlushSceneLoad();
    auto* object = SceneObject::Create("Listener");
    auto* component = object->Add<ListenerComponent>();
    Event<int> event;
    event.Add<&ListenerComponent::Hear>(component);
    // The lambda has no target object of its own, so the component is passed as the owner whose
    // destruction silences it.
    event.AddOwned(component, [](int) { g_heard.push_back("owned"); });
    event.Raise(1);
    EXPECT_EQ(g_heard.size(), 2u);
    Destroy(object);
    // Destroy takes effect at the end of a frame, so one must pass before the raise.
    runtime.Frame(0.016);
    // A new object may now occupy the same address; the listener must still stay silent.
    SceneObject::Create("Reuser")->Add<ListenerComponent>();
    g_heard.clear();
    event.Raise(2);
    EXPECT_TRUE(g_heard.empty());
}

// A listener that replaces or empties the event it is heard from (a one-shot action swapped for a fresh
// one) must not pull the list from under the raise: the raise goes on over what is left, the others that
// were removed are not called, and the next raise hears the new list only.
TEST(EventTest, ReplacingTheEventDuringItsRaiseIsSafe)
{
    const std::vector<std::pair<const char*, std::function<void(Event<int>&)>>> cases = {
        {"moved from", [](Event<int>& event) { Event<int> taken = std::move(event); }},
        {"assigned a fresh one", [](Event<int>& event) { event = Event<int>{}; }},
        {"cleared", [](Event<int>& event) { event.Clear(); }},
    };
    for (const auto& testCase : cases)
    {
        const char* const name = testCase.first;
        const std::function<void(Event<int>&)>& replace = testCase.second;
        g_heard.clear();
        Event<int> event;
        Listener a("a"), b("b"), c("c");
        a.whileHeard = [&](Listener&) { replace(event); };
        event.Add<&Listener::Hear>(&a);
        event.Add<&Listener::Hear>(&b);
        event.Add<&Listener::Hear>(&c);
        event.Raise(1);
        EXPECT_EQ(g_heard, std::vector<std::string>{"a1"}) << name;
        event.Raise(2);
        EXPECT_EQ(g_heard, std::vector<std::string>{"a1"}) << name;
        event.Add<&Listener::Hear>(&b);
        event.Raise(3);
        EXPECT_EQ(g_heard, (std::vector<std::string>{"a1", "b3"})) << name;
    }
}

// Subscriptions take their listeners away when they go, from events that still live (also when the
// event was moved meanwhile), and skip events that went first.
TEST(SubscriptionsTest, DisconnectsFromLiveEventsAndSkipsGoneOnes)
{
    g_heard.clear();
    Listener a("a");
    Event<int> kept;
    auto gone = std::make_unique<Event<int>>();
    Event<int> source;
    {
        Subscriptions subscriptions;
        subscriptions.Listen<&Listener::Hear>(kept, &a);
        subscriptions.Listen<&Listener::Other>(kept, &a);
        subscriptions.Listen<&Listener::Hear>(*gone, &a);
        subscriptions.Listen<&Listener::Hear>(source, &a);
        EXPECT_EQ(subscriptions.Count(), 4u);
        gone.reset();
        Event<int> moved = std::move(source);
        kept.Raise(1);
        moved.Raise(2);
        EXPECT_EQ(g_heard, (std::vector<std::string>{"a1", "a-other", "a2"}));
        subscriptions.DisconnectAll();
        EXPECT_EQ(subscriptions.Count(), 0u);
        EXPECT_EQ(moved.Count(), 0u) << "the subscription followed the moved event";
        subscriptions.Listen<&Listener::Hear>(kept, &a);
    }
    EXPECT_EQ(kept.Count(), 0u) << "the destructor disconnects";
}
