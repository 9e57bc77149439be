/*
 * Tests the runtime that owns a world: its scenes, the order of component hooks, destruction, the
 * clock, and the state behind the static facades. Components note their hooks in a shared list,
 * and the tests compare that list after running single frames. Within a frame come OnStart, the
 * physics steps, OnFrame and OnLateFrame, and then destruction and scene loads. The facades answer
 * for the current runtime, so the last tests put several runtimes side by side, and one after
 * another, to show that nothing leaks between them.
 */
#include "engine/core/SceneObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Network.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Shared by the recording components of this file. It holds the calls since it was last cleared,
// so tests clear it just before the part they compare.
std::vector<std::string> g_calls;

// Notes each hook as "label:Hook" before running the test's callback, so the note is in the list
// even while the callback is at work.
class Recorder : public Component
{
public:
    explicit Recorder(std::string label) : m_label(std::move(label)) {}
    std::function<void()> onCreate;
    std::function<void()> onUpdate;

protected:
    void OnCreate() override
    {
        Note("OnCreate");
        if (onCreate)
        {
            onCreate();
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnPhysicsStep() override { Note("OnPhysicsStep"); }
    void OnFrame() override
    {
        Note("OnFrame");
        if (onUpdate)
        {
            onUpdate();
        }
    }
    void OnLateFrame() override { Note("OnLateFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { g_calls.push_back(m_label + ":" + hook); }
    std::string m_label;
};

class RuntimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        runtime.RegisterScene("Empty", [](Scene&) {});
        runtime.LoadScene("Empty");
        // LoadScene alone only asks for the load. Flushing it here gives the test an active scene
        // without running a frame, so the clock has not moved yet.
        runtime.FlushSceneLoad();
    }
    Runtime runtime;
};

using Calls = std::vector<std::string>;
} // namespace

TEST_F(RuntimeTest, HooksRunInLifecycleOrder)
{
    // As long as the frame below, which makes that frame hold exactly one physics step.
    Time::SetStepSeconds(1.0f / 60.0f);
    auto* object = SceneObject::Create("A");
    object->Add<Recorder>("a");
    // Add runs these two before it returns; OnStart waits for the next frame.
    EXPECT_EQ(g_calls, (Calls{"a:OnCreate", "a:OnEnable"}));
    g_calls.clear();

    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(g_calls, (Calls{"a:OnStart", "a:OnPhysicsStep", "a:OnFrame", "a:OnLateFrame"}));
    g_calls.clear();

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"a:OnDisable", "a:OnEnable"})) << "OnCreate and OnStart run once only";
}

TEST_F(RuntimeTest, ObjectCreatedInactiveGetsOnCreateOnlyWhenFirstActivated)
{
    auto* parent = SceneObject::Create("Panel", nullptr, false);
    // Created active, but under an inactive parent, which is enough to hold its hooks back.
    auto* child = SceneObject::Create("Button", &parent->transform());
    child->Add<Recorder>("button");
    parent->Add<Recorder>("panel");
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(g_calls.empty());

    parent->SetActive(true);
    // Activation goes from the parent down and finishes one object before the next: the panel
    // comes first although its recorder was added last.
    EXPECT_EQ(g_calls, (Calls{"panel:OnCreate", "panel:OnEnable", "button:OnCreate", "button:OnEnable"}));
}

TEST_F(RuntimeTest, DisabledComponentGetsOnCreateButIsNotEnabled)
{
    Time::SetStepSeconds(1.0f); // no physics step in these short frames
    auto* object = SceneObject::Create("A", nullptr, false);
    auto* recorder = object->Add<Recorder>("a");
    recorder->SetEnabled(false);
    object->SetActive(true);
    // OnCreate follows the object's activation and OnEnable needs the component enabled as well,
    // so just the first of them runs here.
    EXPECT_EQ(g_calls, (Calls{"a:OnCreate"}));
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(g_calls, (Calls{"a:OnCreate"})) << "no OnStart or OnFrame while disabled";
    recorder->SetEnabled(true);
    runtime.Frame(1.0 / 60.0);
    // Enabling does not repeat OnCreate, and the OnStart it had missed comes in the next frame,
    // ahead of OnFrame.
    EXPECT_EQ(g_calls, (Calls{"a:OnCreate", "a:OnEnable", "a:OnStart", "a:OnFrame", "a:OnLateFrame"}));
}

TEST_F(RuntimeTest, DestructionHappensAtTheEndOfTheFrameAndStopsFurtherCalls)
{
    auto* first = SceneObject::Create("First");
    auto* victim = SceneObject::Create("Victim");
    auto* killer = first->Add<Recorder>("killer");
    victim->Add<Recorder>("victim");
    runtime.Frame(1.0 / 60.0);
    g_calls.clear();

    // Follows the object without keeping it alive and turns false once it is destroyed, so it can
    // be tested after the raw pointer has become useless.
    Ref<SceneObject> victimRef = victim;
    killer->onUpdate = [&]
    {
        Destroy(victim);
        EXPECT_TRUE(victimRef) << "still there until the end of the frame";
        EXPECT_TRUE(victim->IsDestroying());
    };
    runtime.Frame(1.0 / 60.0);
    // The victim had its physics step before the killer's OnFrame marked it; from then on it gets
    // no OnFrame or OnLateFrame, though it exists until the frame ends. One step falls in this
    // frame because the default step is 0.02 s: the first frame brought 0.0167 s, too little, and
    // the second makes it 0.0333 s.
    EXPECT_EQ(g_calls, (Calls{"killer:OnPhysicsStep", "victim:OnPhysicsStep", "killer:OnFrame",
                              "killer:OnLateFrame", "victim:OnDisable", "victim:OnDestroy"}));
    EXPECT_FALSE(victimRef);
}

TEST_F(RuntimeTest, DestroyingAComponentLeavesItsObject)
{
    auto* object = SceneObject::Create("A");
    auto* recorder = object->Add<Recorder>("a");
    Ref<Recorder> ref = recorder;
    Destroy(recorder);
    runtime.Frame(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->Find<Recorder>(), nullptr);
    // Destroyed before its first frame, the component gets no OnStart, but OnDisable still answers
    // OnEnable before OnDestroy.
    EXPECT_EQ(g_calls, (Calls{"a:OnCreate", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(RuntimeTest, SceneLoadReplacesObjectsExceptSurvivors)
{
    auto* keeper = SceneObject::Create("Keeper");
    keeper->Add<Recorder>("keeper");
    KeepAcrossSceneLoads(keeper);
    auto* local = SceneObject::Create("Local");
    local->Add<Recorder>("local");
    Ref<SceneObject> keeperRef = keeper, localRef = local;

    bool sawSecondAtCreate = false;
    runtime.RegisterScene("Next",
                          [&](Scene& scene)
                          {
                              auto* first = SceneObject::Create("First");
                              auto* recorder = first->Add<Recorder>("first");
                              // Setting this after Add works only because hooks are held back
                              // while a scene is being built. Elsewhere Add runs OnCreate at once,
                              // and the callback would come too late.
                              recorder->onCreate = [&]
                              { sawSecondAtCreate = scene.Find("Second") != nullptr; };
                              SceneObject::Create("Second");
                              for (const std::string& call : g_calls)
                              {
                                  // rfind with position 0 looks at the start of the string only,
                                  // so it returns 0 just for calls labelled "first:".
                                  EXPECT_NE(call.rfind("first:", 0), 0u)
                                      << "no hook while the scene is being built: " << call;
                              }
                          });
    g_calls.clear();
    runtime.LoadScene("Next");
    EXPECT_TRUE(localRef) << "the load happens at the end of the frame";
    runtime.Frame(1.0 / 60.0);

    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(localRef);
    EXPECT_TRUE(sawSecondAtCreate) << "a scene's objects all exist before the first OnCreate";
    EXPECT_EQ(runtime.ActiveScene()->name(), "Next");
}

TEST_F(RuntimeTest, UnknownSceneIsIgnored)
{
    runtime.LoadScene("Nowhere");
    runtime.Frame(1.0 / 60.0);
    // Asking for a name that was never registered leaves the running scene in place, even after
    // the frame end at which loads happen.
    EXPECT_EQ(runtime.ActiveScene()->name(), "Empty");
}

TEST_F(RuntimeTest, FixedStepsFollowGameTimeAndGameSpeed)
{
    Time::SetStepSeconds(0.02f);
    auto* object = SceneObject::Create("A");
    object->Add<Recorder>("a");
    runtime.Frame(0.1);
    auto countFixed = []
    { return std::count(g_calls.begin(), g_calls.end(), std::string("a:OnPhysicsStep")); };
    // 0.1 s of game time holds five steps of 0.02 s, all run within the one frame.
    EXPECT_EQ(countFixed(), 5);
    g_calls.clear();
    Time::SetGameSpeed(0.0f);
    runtime.Frame(0.1);
    EXPECT_EQ(countFixed(), 0);
    // Game speed scales the game clock alone: the real frame time stays 0.1 s while game time, and
    // the physics steps with it, stand still.
    EXPECT_FLOAT_EQ(Time::realFrameSeconds(), 0.1f);
    EXPECT_FLOAT_EQ(Time::frameSeconds(), 0.0f);
}

TEST_F(RuntimeTest, TransformHierarchyComposesPoses)
{
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::FromEuler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    const Vector3 world = child->transform().position();
    // Scale, then rotation, then position: (0, 0, 1) doubled is (0, 0, 2), a quarter turn about y
    // makes it (2, 0, 0), and the parent's position brings it to (12, 0, 0).
    EXPECT_NEAR(world.x, 12.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);

    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 12.0f, 1e-4f) << "world pose kept when reparenting";
    EXPECT_EQ(runtime.ActiveScene()->Find("Child"), child);
    EXPECT_EQ(child->Path(), "Child");
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_EQ(parent->transform().FindChild("Child"), &child->transform());
    EXPECT_EQ(child->Path(), "Parent/Child");
}

namespace
{
/// Notes the frame hooks it overrides, as "label:Hook".
void NoteHook(const std::string& label, const char* hook)
{
    g_calls.push_back(label + ":" + hook);
}

// Overrides hooks outside the per-frame passes, so it must end up in none of their lists and still
// get its OnStart.
class NoFrameHooks : public Component
{
protected:
    void OnCreate() override { NoteHook("data", "OnCreate"); }
    void OnStart() override { NoteHook("data", "OnStart"); }
};
class LateOnly : public Component
{
protected:
    void OnLateFrame() override { NoteHook("late", "OnLateFrame"); }
};
class FrameOverrider : public Component
{
protected:
    void OnFrame() override { NoteHook("frame", "OnFrame"); }
};
// Has no override of its own: the one it inherits must count, so looking at the most derived class
// alone would not do.
class FromFrameOverrider final : public FrameOverrider
{
};
// A private override is still reached by a virtual call through the base, so access must not keep
// it out of its pass.
class PrivateStep : public Component
{
private:
    void OnPhysicsStep() override { NoteHook("step", "OnPhysicsStep"); }
};
class PublicFrameAndLate : public Component
{
public:
    void OnFrame() override { NoteHook("public", "OnFrame"); }
    void OnLateFrame() override { NoteHook("public", "OnLateFrame"); }
};

struct HookCase
{
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing. It lets each row name its component type.
    Component* (*add)(SceneObject&);
    bool step, frame, late; ///< the passes it must be walked in
    Calls calls;            ///< what one frame of one physics step calls
};
} // namespace

TEST_F(RuntimeTest, AComponentIsWalkedInExactlyThePassesItsClassOverrides)
{
    const std::vector<HookCase> cases = {
        {"data only",
         [](SceneObject& o) -> Component* { return o.Add<NoFrameHooks>(); },
         false,
         false,
         false,
         {"data:OnStart"}},
        {"late only",
         [](SceneObject& o) -> Component* { return o.Add<LateOnly>(); },
         false,
         false,
         true,
         {"late:OnLateFrame"}},
        {"derived from an override",
         [](SceneObject& o) -> Component* { return o.Add<FromFrameOverrider>(); },
         false,
         true,
         false,
         {"frame:OnFrame"}},
        {"private override",
         [](SceneObject& o) -> Component* { return o.Add<PrivateStep>(); },
         true,
         false,
         false,
         {"step:OnPhysicsStep"}},
        {"public overrides",
         [](SceneObject& o) -> Component* { return o.Add<PublicFrameAndLate>(); },
         false,
         true,
         true,
         {"public:OnFrame", "public:OnLateFrame"}},
    };
    Time::SetStepSeconds(1.0f / 60.0f);
    for (const HookCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SceneObject* object = SceneObject::Create(c.name);
        Component* component = c.add(*object);
        EXPECT_EQ(component->HasFrameHook(FrameHook::PhysicsStep), c.step);
        EXPECT_EQ(component->HasFrameHook(FrameHook::Frame), c.frame);
        EXPECT_EQ(component->HasFrameHook(FrameHook::LateFrame), c.late);
        // These count the whole runtime and not this object, so 1 or 0 is right only while the
        // earlier cases' objects are gone.
        EXPECT_EQ(runtime.WalkedCount(FrameHook::PhysicsStep), c.step ? 1u : 0u);
        EXPECT_EQ(runtime.WalkedCount(FrameHook::Frame), c.frame ? 1u : 0u);
        EXPECT_EQ(runtime.WalkedCount(FrameHook::LateFrame), c.late ? 1u : 0u);
        // Drops what adding the component noted; that is why the data-only case expects OnStart
        // but not OnCreate.
        g_calls.clear();
        runtime.Frame(1.0 / 60.0);
        EXPECT_EQ(g_calls, c.calls);
        Destroy(object);
        // Destroy takes effect at the end of a frame; without this one the object would still be
        // walked in the next case.
        runtime.Frame(1.0 / 60.0);
    }
}

TEST_F(RuntimeTest, PassesKeepEnableOrderThroughDisablingAndCompaction)
{
    // Each pass keeps its own list: removing from one and compacting must not disturb the others.
    Time::SetStepSeconds(1.0f); // no physics step in these short frames
    auto* a = SceneObject::Create("A")->Add<Recorder>("a");
    auto* late = SceneObject::Create("Late")->Add<LateOnly>();
    auto* b = SceneObject::Create("B")->Add<Recorder>("b");
    runtime.Frame(1.0 / 60.0);
    // A component leaves its place in the order when disabled and joins at the end when enabled
    // again.
    a->SetEnabled(false);
    runtime.Frame(1.0 / 60.0); // compacts
    late->SetEnabled(false);
    a->SetEnabled(true);
    runtime.Frame(1.0 / 60.0); // a starts again (no OnStart: once only), compacts
    g_calls.clear();
    late->SetEnabled(true);
    runtime.Frame(1.0 / 60.0);
    // Enabled as a, late, b. Disabling a leaves late, b; disabling late and enabling a leaves b,
    // a; enabling late gives b, a, late. The frame pass shows the same order without late, which
    // has no OnFrame.
    EXPECT_EQ(g_calls,
              (Calls{"b:OnFrame", "a:OnFrame", "b:OnLateFrame", "a:OnLateFrame", "late:OnLateFrame"}));
    b->SetEnabled(false);
    g_calls.clear();
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(g_calls, (Calls{"a:OnFrame", "a:OnLateFrame", "late:OnLateFrame"}));
}

namespace
{
/// What a frame hook of one runtime sees through the static facades.
struct Seen
{
    // The -1 defaults here and below are values no frame gives, so a probe whose hook never ran
    // cannot pass for one that did.
    long long frameIndex = -1;
    float frameSeconds = -1.0f;
    int screenWidth = 0;
    float horizontal = 0.0f;
    VirtualCamera* live = nullptr;
};

// Reads the facades inside OnFrame, because they answer for its own runtime only while that
// runtime's frame is running or it is the current one.
class WorldProbe : public Component
{
public:
    Seen seen;

protected:
    void OnFrame() override
    {
        seen = Seen{Time::frameIndex(), Time::frameSeconds(), Screen::width(), Input::Axis("Horizontal"),
                    VirtualCamera::Live()};
    }
};

/// A runtime with an empty scene, a probe and a virtual camera of the given priority; made current.
struct World
{
    explicit World(int cameraPriority)
    {
        runtime.RegisterScene("S", [](Scene&) {});
        runtime.LoadScene("S");
        runtime.FlushSceneLoad();
        // The static Create puts objects into the current runtime, and constructing the member
        // above has just made this world's runtime current.
        probe = SceneObject::Create("Probe")->Add<WorldProbe>();
        camera = SceneObject::Create("Camera")->Add<VirtualCamera>();
        camera->priority = cameraPriority;
    }
    // Owns the objects behind the two pointers below, which end with it.
    Runtime runtime;
    WorldProbe* probe = nullptr;
    VirtualCamera* camera = nullptr;
};
} // namespace

TEST(RuntimeWorldTest, TwoRuntimesSideBySideKeepTheirOwnClockScreenAxesTweensAndCameras)
{
    World a(1);
    a.runtime.MakeCurrent();
    Screen::SetSize(300, 400);
    Input::SetAxis("Horizontal", 0.5f);
    // Halves a's game time, so that its frames can be told from b's by their length.
    Time::SetGameSpeed(0.5f);
    float tweenedA = 0.0f;
    TweenHandle tweenA = Tween::To([&] { return tweenedA; }, [&](float v) { tweenedA = v; }, 1.0f, 1.0f);

    World b(2);
    EXPECT_EQ(Runtime::Current(), &b.runtime) << "a new runtime makes itself current";
    EXPECT_EQ(Screen::width(), 1080) << "b's screen is untouched by a's";
    EXPECT_EQ(Input::Axis("Horizontal"), 0.0f);
    EXPECT_EQ(Time::gameSpeed(), 1.0f);
    EXPECT_EQ(VirtualCamera::Live(), b.camera) << "a's camera is not in b's list";
    EXPECT_EQ(TweenRunner::Current().ActiveCount(), 0);
    Input::SetAxis("Horizontal", -1.0f);
    float tweenedB = 0.0f;
    TweenHandle tweenB = Tween::To([&] { return tweenedB; }, [&](float v) { tweenedB = v; }, 1.0f, 1.0f);

    // a runs three frames while b stays current: its hooks see a's world, and b's clock stands still.
    for (int i = 0; i < 3; ++i)
    {
        a.runtime.Frame(0.25);
    }
    // Frame makes its own runtime current for as long as it runs, so that hooks see their own
    // world, and then restores the one before.
    EXPECT_EQ(Runtime::Current(), &b.runtime) << "running a frame puts the current runtime back";
    // Frames are numbered from 0, so the third has index 2.
    EXPECT_EQ(a.probe->seen.frameIndex, 2);
    // 0.25 s of real time at half speed. Three such frames give the 0.375 s that the tween has
    // run.
    EXPECT_FLOAT_EQ(a.probe->seen.frameSeconds, 0.125f) << "a's time scale";
    EXPECT_EQ(a.probe->seen.screenWidth, 300);
    EXPECT_EQ(a.probe->seen.horizontal, 0.5f);
    EXPECT_EQ(a.probe->seen.live, a.camera);
    EXPECT_FLOAT_EQ(tweenA.Elapsed(), 0.375f) << "a's frames advance a's tweens, in a's game time";
    EXPECT_GT(tweenedA, 0.0f);
    EXPECT_EQ(tweenB.Elapsed(), 0.0f) << "and not b's";
    EXPECT_EQ(tweenedB, 0.0f);
    // Read through the facades with b current: its clock has not moved, although three frames have
    // run in a.
    EXPECT_EQ(Time::frameIndex(), 0);
    EXPECT_EQ(Time::seconds(), 0.0f);

    b.runtime.Frame(0.5);
    EXPECT_EQ(b.probe->seen.screenWidth, 1080);
    EXPECT_EQ(b.probe->seen.horizontal, -1.0f);
    EXPECT_EQ(b.probe->seen.live, b.camera);
    // Of the 0.5 s given, a frame takes at most a third of a second; a's frames of 0.25 s stayed
    // below that cap.
    EXPECT_FLOAT_EQ(b.probe->seen.frameSeconds, 1.0f / 3.0f) << "b's own frame cap, scale 1";
    EXPECT_FLOAT_EQ(tweenB.Elapsed(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(tweenA.Elapsed(), 0.375f);

    a.runtime.MakeCurrent();
    // Switching back needs no frame: the facades at once show a's screen, its three frames of
    // 0.125 s and its camera.
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_FLOAT_EQ(Time::seconds(), 0.375f);
    EXPECT_EQ(VirtualCamera::Live(), a.camera);
}

TEST(RuntimeWorldTest, DestroyingTheCurrentRuntimeHandsOverToTheNewestSurvivor)
{
    auto a = std::make_unique<World>(1);
    Screen::SetSize(300, 400);
    auto b = std::make_unique<World>(2);
    auto c = std::make_unique<World>(3);
    // Moves the current place away from c, the newest, so that destroying c next is the
    // destruction of a runtime that is not current.
    b->runtime.MakeCurrent();
    c.reset();
    EXPECT_EQ(Runtime::Current(), &b->runtime) << "destroying another runtime leaves the current one";
    b.reset();
    // b was current this time, so a, the one still alive, takes over with the screen size it was
    // given before.
    EXPECT_EQ(Runtime::Current(), &a->runtime);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(VirtualCamera::Live(), a->camera);
    a.reset();
    // With the last runtime gone there is no world to hand over to, and Current() says so with
    // null.
    EXPECT_EQ(Runtime::Current(), nullptr);
}

TEST(RuntimeWorldTest, NewRuntimeAfterAnOldOneStartsFromDefaults)
{
    // The first number drawn in an untouched runtime, kept to compare with the fresh world at the
    // end.
    float firstDraw = 0.0f;
    {
        Runtime first;
        firstDraw = Random::Unit();
    }
    {
        World old(4);
        // Moves the random sequence off its start in two ways, by a new seed and by a draw.
        Random::Seed(99u);
        Random::Unit();
        // Runs before the game speed is set to 0, so that this world's game time really moves away
        // from zero.
        old.runtime.Frame(0.1);
        Time::SetGameSpeed(0.0f);
        Time::SetStepSeconds(0.05f);
        Screen::SetSize(10, 20);
        Input::SetAxis("Vertical", 1.0f);
        RenderSettings::Current().fog = true;
        RenderSettings::Current().skyTiling = Vector2{2.0f, 1.0f};
        CanvasScale::SetFactor(3.0f);
        Application::SetTargetFrameRate(30);
        Haptics::Play(HapticType::Success);
        Haptics::SetHapticsActive(false);
        Network::SetOverride(false);
        Clock::SetDriven(true);
        Clock::SetDrivenNow(1000.0);
        DataFolder::SetOverride("/tmp/orvane-runtime-world");
        Analytics::LogEvent("level_start");
        UrlOpener::Open("https://example.invalid");
        float value = 0.0f;
        // No frame follows, so the tween is still active when its world is destroyed at the end of
        // the block, and the fresh runner must not know of it.
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f);
    }
    // Made after the old runtime is gone, so what the checks below read was set up by this runtime
    // and not left behind by the block above.
    World fresh(0);
    EXPECT_EQ(Random::Unit(), firstDraw) << "the random sequence starts over";
    EXPECT_EQ(Time::frameIndex(), 0);
    EXPECT_EQ(Time::seconds(), 0.0f);
    EXPECT_EQ(Time::gameSpeed(), 1.0f);
    EXPECT_EQ(Time::stepSeconds(), 0.02f);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);
    EXPECT_FALSE(RenderSettings::Current().fog);
    EXPECT_FALSE(RenderSettings::Current().skyTiling.has_value());
    EXPECT_EQ(CanvasScale::factor(), 1.0f);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_TRUE(Haptics::HapticsActive());
    EXPECT_FALSE(Network::Override().has_value());
    EXPECT_FALSE(Clock::IsDriven());
    // Compared with the old override and not with a fixed path: it is enough that the override has
    // not been carried over.
    EXPECT_NE(DataFolder::Path(), "/tmp/orvane-runtime-world");
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_TRUE(UrlOpener::Opened().empty());
    EXPECT_EQ(TweenRunner::Current().ActiveCount(), 0);
    EXPECT_EQ(VirtualCamera::Live(), fresh.camera) << "the old runtime's camera is gone with it";
}
