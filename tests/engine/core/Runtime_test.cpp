/*
 * Checks when the engine calls component hooks, and how scenes, game time and transforms behave
 * from frame to frame. Recorder components append their label and the hook's name to one shared
 * list, and the tests compare it with an exact sequence, so a missing call, an extra one or a
 * wrong order fails. The fixture gives each test an empty list and a loaded empty scene. A test
 * then builds objects, advances the runtime by hand with Frame, and clears the list where a new
 * phase begins.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Shared by all recorders, because the order of calls across different components matters as much
// as the calls themselves.
std::vector<std::string> g_calls;

class Recorder : public Component
{
public:
    explicit Recorder(std::string label) : m_label(std::move(label)) {}
    // Both callbacks run after their hook has been noted, so the list already holds that call when
    // they read it.
    std::function<void()> onAwake;
    std::function<void()> onUpdate;

protected:
    void Awake() override
    {
        Note("Awake");
        if (onAwake)
        {
            onAwake();
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate)
        {
            onUpdate();
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Label "a" in Awake gives "a:Awake", the form the expected lists are written in.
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
        // LoadScene alone leaves the load pending. The flush carries it out without running a
        // frame, so a test's objects have an active scene from the start.
        runtime.LoadScene("Empty");
        runtime.FlushSceneLoad();
    }
    Runtime runtime;
};

using Calls = std::vector<std::string>;
} // namespace

TEST_F(RuntimeTest, HooksRunInLifecycleOrder)
{
    // The step equals the frame length, so the frame below holds exactly one FixedUpdate.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    auto* object = GameObject::Create("A");
    object->AddComponent<Recorder>("a");
    // On an active object both hooks run inside AddComponent, before any frame; Start waits for
    // the first frame.
    EXPECT_EQ(g_calls, (Calls{"a:Awake", "a:OnEnable"}));
    g_calls.clear();

    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(g_calls, (Calls{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    g_calls.clear();

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"a:OnDisable", "a:OnEnable"})) << "Awake and Start run once only";
}

TEST_F(RuntimeTest, ObjectCreatedInactiveIsAwokenOnlyWhenFirstActivated)
{
    // The last argument creates the panel inactive. The button is not switched off itself, but its
    // inactive parent holds its hooks back as well.
    auto* parent = GameObject::Create("Panel", nullptr, false);
    auto* child = GameObject::Create("Button", &parent->transform());
    // The child gets its recorder first, so the panel-before-button order expected below cannot
    // come from the order of adding.
    child->AddComponent<Recorder>("button");
    parent->AddComponent<Recorder>("panel");
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(g_calls.empty());

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"panel:Awake", "panel:OnEnable", "button:Awake", "button:OnEnable"}));
}

TEST_F(RuntimeTest, DisabledComponentIsAwokenButNotEnabled)
{
    Time::SetFixedDeltaTime(1.0f); // no physics step in these short frames
    auto* object = GameObject::Create("A", nullptr, false);
    auto* recorder = object->AddComponent<Recorder>("a");
    // Disabled before the object is first activated, so activation has an Awake to run but no
    // OnEnable.
    recorder->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"a:Awake"}));
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(g_calls, (Calls{"a:Awake"})) << "no Start or Update while disabled";
    // OnEnable follows from this call; the Start still owed comes in the next frame, ahead of the
    // first Update.
    recorder->SetEnabled(true);
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(g_calls, (Calls{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(RuntimeTest, DestructionHappensAtTheEndOfTheFrameAndStopsFurtherCalls)
{
    auto* first = GameObject::Create("First");
    auto* victim = GameObject::Create("Victim");
    auto* killer = first->AddComponent<Recorder>("killer");
    victim->AddComponent<Recorder>("victim");
    // This frame uses up Awake, OnEnable and Start, leaving only per-frame hooks and destruction
    // in the list checked later.
    runtime.Frame(1.0 / 60.0);
    g_calls.clear();

    Ref<GameObject> victimRef = victim;
    // Runs inside the killer's Update, which comes before the victim's. The victim has had its
    // FixedUpdate by then, but gets no Update or LateUpdate in the same frame.
    killer->onUpdate = [&] {
        Destroy(victim);
        EXPECT_TRUE(victimRef) << "still there until the end of the frame";
        EXPECT_TRUE(victim->IsDestroying());
    };
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(g_calls, (Calls{"killer:FixedUpdate", "victim:FixedUpdate", "killer:Update", "killer:LateUpdate",
                              "victim:OnDisable", "victim:OnDestroy"}));
    EXPECT_FALSE(victimRef);
}

TEST_F(RuntimeTest, DestroyingAComponentLeavesItsObject)
{
    auto* object = GameObject::Create("A");
    auto* recorder = object->AddComponent<Recorder>("a");
    Ref<Recorder> ref = recorder;
    // Destroyed before its first frame, so the expected list goes from OnEnable straight to
    // OnDisable, with no Start.
    Destroy(recorder);
    runtime.Frame(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(g_calls, (Calls{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(RuntimeTest, SceneLoadReplacesObjectsExceptSurvivors)
{
    auto* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>("keeper");
    DontDestroyOnLoad(keeper);
    auto* local = GameObject::Create("Local");
    local->AddComponent<Recorder>("local");
    Ref<GameObject> keeperRef = keeper, localRef = local;

    bool sawSecondAtAwake = false;
    runtime.RegisterScene("Next", [&](Scene& scene) {
        auto* first = GameObject::Create("First");
        auto* recorder = first->AddComponent<Recorder>("first");
        // Setting the callback after AddComponent is early enough only because Awake is held back
        // while a scene is being built. Outside a builder, Awake would already have run.
        recorder->onAwake = [&] { sawSecondAtAwake = scene.Find("Second") != nullptr; };
        GameObject::Create("Second");
        for (const std::string& call : g_calls)
        {
            // rfind with position 0 returns 0 only for a call that starts with "first:", so other
            // recorders' calls do not count.
            EXPECT_NE(call.rfind("first:", 0), 0u) << "no hook while the scene is being built: " << call;
        }
    });
    g_calls.clear();
    runtime.LoadScene("Next");
    EXPECT_TRUE(localRef) << "the load happens at the end of the frame";
    runtime.Frame(1.0 / 60.0);

    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(localRef);
    EXPECT_TRUE(sawSecondAtAwake) << "a scene's objects all exist before the first Awake";
    EXPECT_EQ(runtime.ActiveScene()->name(), "Next");
}

TEST_F(RuntimeTest, UnknownSceneIsIgnored)
{
    runtime.LoadScene("Nowhere");
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(runtime.ActiveScene()->name(), "Empty");
}

TEST_F(RuntimeTest, FixedStepsFollowGameTimeAndTimeScale)
{
    Time::SetFixedDeltaTime(0.02f);
    auto* object = GameObject::Create("A");
    object->AddComponent<Recorder>("a");
    runtime.Frame(0.1);
    auto countFixed = [] { return std::count(g_calls.begin(), g_calls.end(), std::string("a:FixedUpdate")); };
    // 0.1 s of game time holds five steps of 0.02 s.
    EXPECT_EQ(countFixed(), 5);
    g_calls.clear();
    // At scale 0 game time stands still, so no fixed step falls due, while the unscaled delta
    // still reports the full 0.1 s.
    Time::SetTimeScale(0.0f);
    runtime.Frame(0.1);
    EXPECT_EQ(countFixed(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(RuntimeTest, TransformHierarchyComposesPoses)
{
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the 90 degree
    // turn about y makes it (2, 0, 0), and adding the parent's position gives (12, 0, 0).
    const Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 12.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);

    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 12.0f, 1e-4f) << "world pose kept when reparenting";
    EXPECT_EQ(runtime.ActiveScene()->Find("Child"), child);
    EXPECT_EQ(child->Path(), "Child");
    // With false the world pose is not kept; the checks after this look only at the hierarchy.
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_EQ(parent->transform().Find("Child"), &child->transform());
    EXPECT_EQ(child->Path(), "Parent/Child");
}

namespace
{
class DataOnly : public Recorder
{
public:
    DataOnly() : Recorder("data") { SkipFrameHooks(); }
};
} // namespace

TEST_F(RuntimeTest, DataComponentsGetLifecycleHooksButNoFrameHooks)
{
    // A fixed step falls due in this frame, so the missing FixedUpdate shows the effect of
    // SkipFrameHooks and not a lack of elapsed time.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    GameObject::Create("Data")->AddComponent<DataOnly>();
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(g_calls, (Calls{"data:Awake", "data:OnEnable", "data:Start"}));
}
