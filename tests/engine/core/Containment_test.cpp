// A failure stays where it happens: whichever kind of callback throws, the exception is logged with its
// message and where it came from, that call alone is abandoned, and the frame and its other calls go on.

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/event/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Shared by every callback here and filled in the order the calls happen. Run reads a case's
// outcome from that order and from the log, so the trace must be empty when a case begins.
std::vector<std::string> g_trace;

/// Notes every hook it gets as "label:Hook"; the hook named `throwOn` is noted "label:Hook!" and throws.
class Thrower : public Component
{
public:
    explicit Thrower(std::string label, std::string throwOn = "")
        : m_label(std::move(label)), m_throwOn(std::move(throwOn))
    {
    }

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnPhysicsStep() override { Note("OnPhysicsStep"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnLateFrame() override { Note("OnLateFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTriggerBegin(Collider&) override { Note("OnTriggerBegin"); }
    void OnTriggerEnd(Collider&) override { Note("OnTriggerEnd"); }
    void OnContactBegin(const Collision&) override { Note("OnContactBegin"); }
    void OnAppPause(bool) override { Note("OnAppPause"); }
    void OnAppQuit() override { Note("OnAppQuit"); }

private:
    // The entry is stored before the throw, so the trace shows the failed call although that call
    // never returns normally. No hook passes an empty name, so an empty m_throwOn makes a
    // component that notes everything and throws nothing, as the sibling and the witness need.
    void Note(const std::string& hook)
    {
        if (hook == m_throwOn)
        {
            g_trace.push_back(m_label + ":" + hook + "!");
            throw std::runtime_error("boom");
        }
        g_trace.push_back(m_label + ":" + hook);
    }
    std::string m_label;
    std::string m_throwOn;
};

// Public: the table's cases drive it.
class ContainmentTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        g_trace.clear();
        Log::ClearTail();
        Log::SetEchoToStderr(false);
        Time::SetStepSeconds(1.0f / 60.0f); // one physics step a frame
        runtime.RegisterScene("Empty", [](Scene&) {});
        runtime.LoadScene("Empty");
        runtime.FlushSceneLoad();
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    // The delta equals the physics step chosen in SetUp. The OnPhysicsStep case counts on that:
    // three frames must give exactly three throws.
    void Frame() { runtime.Frame(1.0 / 60.0); }

    /// An object at `position` carrying a throwing component (first) and a well-behaved one (second).
    SceneObject* Pair(const std::string& throwOn, const Vector3& position = Vector3::Zero())
    {
        SceneObject* created = SceneObject::Create("Thrower");
        created->transform().SetPosition(position);
        // Add is expected to run OnCreate and OnEnable before it returns, so those two cases throw
        // inside this call and still need the pointer back. Adding the thrower first puts the
        // sibling's notes after the throw, where Run looks for them.
        thrower = created->Add<Thrower>("thrower", throwOn);
        created->Add<Thrower>("sibling");
        return created;
    }
    /// A gravity-free ball at `position`.
    static SceneObject* Ball(const Vector3& position)
    {
        SceneObject* ball = SceneObject::Create("Ball");
        ball->transform().SetPosition(position);
        ball->Add<SphereCollider>()->SetRadius(0.5f);
        auto* body = ball->Add<RigidBody>();
        body->SetUsesGravity(false);
        return ball;
    }

    /// Runs one case on the current scene and checks what every case must show.
    void Run(const struct Case& c);

    Runtime runtime;
    // Not owned: these three pointers lead into the current scene and go stale when the next case
    // loads a fresh one, so a case must set the ones it uses in its own arrange.
    Thrower* thrower = nullptr;
    SceneObject* object = nullptr;
    SceneObject* other = nullptr;
    Event<int> event;
};

struct Case
{
    const char* name;
    std::function<void(ContainmentTest&)> arrange; ///< sets up (and may already cause) the throw
    std::function<void(ContainmentTest&)> trigger; ///< causes the throw after a witness joined; optional
    const char* logged;                            ///< part of the error line
    std::string thrown;                            ///< trace entry noted as it threw
    // Matched in order but not side by side: other entries may lie between, and an entry listed
    // twice must occur twice.
    std::vector<std::string> after;                ///< trace entries that must follow it
    int throws = 1; ///< over three frames: a frame hook keeps being called; a failed routine or tween ends
};

// The throw comes after a suspension, so it leaves a resumed step during a frame and not the
// StartRoutine call in arrange.
Routine ThrowNextFrame()
{
    co_await NextFrame{};
    g_trace.push_back("routine!");
    throw std::runtime_error("boom");
}

Routine NoteForThreeFrames()
{
    for (int i = 0; i < 3; ++i)
    {
        co_await NextFrame{};
        g_trace.push_back("sibling:routine");
    }
}
std::vector<Case> AllCases()
{
    using F = ContainmentTest;
    auto pair = [](const char* hook) { return [hook](F& f) { f.object = f.Pair(hook); }; };
    // Rows without a count expect one throw. The three hooks that run every frame throw again in
    // each of Run's three frames, hence their 3, which also shows that a failing component is not
    // switched off.
    return {
        {"OnCreate",
         pair("OnCreate"),
         nullptr,
         "OnCreate of Thrower (",
         "thrower:OnCreate!",
         {"thrower:OnEnable", "sibling:OnCreate", "thrower:OnStart"}},
        {"OnEnable",
         pair("OnEnable"),
         nullptr,
         "OnEnable of Thrower (",
         "thrower:OnEnable!",
         {"sibling:OnEnable", "thrower:OnStart"}},
        {"OnStart",
         pair("OnStart"),
         nullptr,
         "OnStart of Thrower (",
         "thrower:OnStart!",
         {"sibling:OnStart", "thrower:OnPhysicsStep", "thrower:OnFrame"}},
        {"OnPhysicsStep",
         pair("OnPhysicsStep"),
         nullptr,
         "OnPhysicsStep of Thrower (",
         "thrower:OnPhysicsStep!",
         {"sibling:OnPhysicsStep", "thrower:OnFrame"},
         3},
        {"OnFrame",
         pair("OnFrame"),
         nullptr,
         "OnFrame of Thrower (",
         "thrower:OnFrame!",
         {"sibling:OnFrame", "thrower:OnLateFrame"},
         3},
        {"OnLateFrame",
         pair("OnLateFrame"),
         nullptr,
         "OnLateFrame of Thrower (",
         "thrower:OnLateFrame!",
         {"sibling:OnLateFrame"},
         3},
        {"OnDisable",
         pair("OnDisable"),
         [](F& f) { f.object->SetActive(false); },
         "OnDisable of Thrower (",
         "thrower:OnDisable!",
         {"sibling:OnDisable"}},
        {"OnDestroy",
         pair("OnDestroy"),
         [](F& f) { Destroy(f.object); },
         "OnDestroy of Thrower (",
         "thrower:OnDestroy!",
         {"sibling:OnDestroy"}},
        {"OnAppPause",
         pair("OnAppPause"),
         [](F& f) { f.runtime.SendAppPause(true); },
         "OnAppPause of Thrower (",
         "thrower:OnAppPause!",
         {"sibling:OnAppPause", "witness:OnAppPause"}},
        {"OnAppQuit",
         pair("OnAppQuit"),
         [](F& f) { f.runtime.SendAppQuit(); },
         "OnAppQuit of Thrower (",
         "thrower:OnAppQuit!",
         {"sibling:OnAppQuit", "witness:OnAppQuit"}},
        {"OnTriggerBegin",
         [](F& f)
         {
             f.object = f.Pair("OnTriggerBegin");
             f.object->Add<BoxCollider>()->SetPassesThrough(true);
             F::Ball(Vector3::Zero());
         },
         nullptr,
         "OnTriggerBegin of Thrower (",
         "thrower:OnTriggerBegin!",
         {"sibling:OnTriggerBegin"}},
        {"OnTriggerEnd",
         [](F& f)
         {
             f.object = f.Pair("OnTriggerEnd");
             f.object->Add<BoxCollider>()->SetPassesThrough(true);
             f.other = F::Ball(Vector3::Zero());
         },
         [](F& f)
         {
             f.Frame(); // in
             // The overlap ends because the ball goes away, not because it moves. The frame before
             // is needed so that there is an overlap to end.
             Destroy(f.other);
         },
         "OnTriggerEnd of Thrower (",
         "thrower:OnTriggerEnd!",
         {"sibling:OnTriggerEnd"}},
        {"OnContactBegin",
         [](F& f)
         {
             f.object = f.Pair("OnContactBegin");
             f.object->Add<BoxCollider>();
             F::Ball({0.0f, 0.9f, 0.0f});
         },
         nullptr,
         "OnContactBegin of Thrower (",
         "thrower:OnContactBegin!",
         {"sibling:OnContactBegin"}},
        {"event listener",
         [](F& f)
         {
             // An empty name keeps every hook of the pair from throwing; the thrower serves only
             // as the owner that the error line must name.
             f.object = f.Pair("");
             f.event.AddOwned(f.thrower,
                              [](int n)
                              {
                                  // Throwing for 1 alone lets the same listener be called again by
                                  // Raise(2) without a second throw, so the expected count of one
                                  // holds.
                                  if (n == 1)
                                  {
                                      g_trace.push_back("listener!");
                                      throw std::runtime_error("boom");
                                  }
                              });
             // Has no owner and joins after the throwing listener, so sibling:listener1 can follow
             // the throw only if the raise went on past the exception.
             f.event.AddOwned(nullptr,
                              [](int n) { g_trace.push_back("sibling:listener" + std::to_string(n)); });
         },
         [](F& f)
         {
             // A raise that throws must still let the list compact: a listener removed during a later
             // raise is let go (with what it holds) once that raise ends.
             auto token = std::make_shared<int>(0);
             Object holder("Holder");
             // The closure keeps a copy of the token, so the count is above 1 for as long as the
             // event stores this listener.
             f.event.AddOwned(&holder, [token](int) {});
             f.event.Raise(1);
             // If the exception in Raise(1) had left the event believing that a raise was still
             // running, the removed closure would be kept and the count would stay above 1. This
             // closure refers to the local holder, so the event must not be raised again after the
             // trigger returns.
             f.event.AddOwned(nullptr, [&f, &holder](int) { f.event.RemoveAll(&holder); });
             f.event.Raise(2);
             EXPECT_EQ(token.use_count(), 1) << "the removed listener was never compacted away";
         },
         "An event listener of Thrower (",
         "listener!",
         {"sibling:listener1", "sibling:listener2"}},
        {"routine step",
         [](F& f)
         {
             f.object = f.Pair("");
             f.thrower->StartRoutine(ThrowNextFrame());
             // Same owner as the failing routine, so its notes show that a failure ends one
             // routine and not all of the component's.
             f.thrower->StartRoutine(NoteForThreeFrames());
         },
         nullptr,
         "A routine step of Thrower (",
         "routine!",
         {"sibling:routine", "sibling:routine"}},
        {"routine wait condition",
         [](F& f)
         {
             f.object = f.Pair("");
             // The lambda object is gone once this statement ends while its coroutine lives on, so
             // the lambda must capture nothing.
             f.thrower->StartRoutine(
                 []() -> Routine
                 {
                     co_await Until{[]() -> bool
                                    {
                                        // The row's count of one means that a condition that threw
                                        // is not asked again in the later frames.
                                        g_trace.push_back("condition!");
                                        throw std::runtime_error("boom");
                                    }};
                     g_trace.push_back("after the wait");
                 }());
             f.thrower->StartRoutine(NoteForThreeFrames());
         },
         nullptr,
         "A routine's wait condition of Thrower (",
         "condition!",
         {"sibling:routine", "sibling:routine"}},
        {"tween callback",
         [](F& f)
         {
             f.object = f.Pair("");
             // At 0.01 seconds the tween is shorter than one frame of about 0.0167, so its end
             // callback runs within the frames that Run gives it.
             Tween::Value(0.0f, 1.0f, 0.01f, [](float) {})
                 .BindTo(*f.thrower)
                 .WhenDone(
                     []
                     {
                         g_trace.push_back("tween!");
                         throw std::runtime_error("boom");
                     });
             Tween::Value(0.0f, 1.0f, 0.01f, [](float) {})
                 .WhenDone([] { g_trace.push_back("sibling:tween"); });
         },
         nullptr,
         "A tween callback of Thrower (",
         "tween!",
         {"sibling:tween"}},
    };
}

// The order matters: arrange, then the witness, then the trigger, then three frames, and only then
// is the trace read. A failed ASSERT leaves this method alone, so the remaining cases still run.
void ContainmentTest::Run(const Case& c)
{
    EXPECT_NO_THROW({
        c.arrange(*this);
        // Joins after the thrower: its late frames show that each frame carried on to its end.
        SceneObject::Create("Witness")->Add<Thrower>("witness");
        if (c.trigger)
        {
            c.trigger(*this);
        }
        Frame();
        Frame();
        Frame();
    });

    const auto thrown = std::find(g_trace.begin(), g_trace.end(), c.thrown);
    ASSERT_NE(thrown, g_trace.end()) << "never threw";
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), c.thrown), c.throws);
    auto next = thrown;
    for (const std::string& entry : c.after)
    {
        // Starting one past the last match enforces the order and makes the two sibling:routine
        // entries two separate notes.
        next = std::find(next + 1, g_trace.end(), entry);
        ASSERT_NE(next, g_trace.end()) << "missing after the throw: " << entry;
    }
    EXPECT_NE(std::find(thrown + 1, g_trace.end(), "witness:OnLateFrame"), g_trace.end())
        << "the frame stopped";

    bool logged = false;
    for (const LogLine& line : Log::Tail())
    {
        // Level, place and message must all be found in one line, so pieces from different lines
        // cannot add up to a pass.
        logged = logged || (line.level == LogLevel::Error && line.text.find(c.logged) != std::string::npos &&
                            line.text.find("threw: boom") != std::string::npos);
    }
    EXPECT_TRUE(logged) << "no error line with '" << c.logged << "'";
}

} // namespace

TEST_F(ContainmentTest, AThrowingCallbackIsLoggedAndAbandonsThatCallOnly)
{
    for (const Case& c : AllCases())
    {
        SCOPED_TRACE(c.name);
        // Each case on a fresh scene, so that one case's objects cannot answer for another's.
        g_trace.clear();
        Log::ClearTail();
        event.Clear();
        runtime.LoadScene("Empty");
        runtime.FlushSceneLoad();
        // Emptied again because leaving the last scene can run hooks of its objects, and their
        // notes would count towards the new case.
        g_trace.clear();
        Run(c);
    }
}
