#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

// A reference must read as empty in every way its target can go away, and only then.
TEST(RefTest, ReadsAbsentExactlyWhenTheTargetIsGone)
{
    Runtime runtime;
    runtime.RegisterScene("S", [](Scene&) { SceneObject::Create("InScene"); });
    runtime.LoadScene("S");
    runtime.FlushSceneLoad();

    Ref<SceneObject> null;
    auto* live = SceneObject::Create("Live");
    Ref<SceneObject> liveRef = live;

    auto* doomed = SceneObject::Create("Doomed");
    Ref<SceneObject> destroyedRef = doomed;
    Destroy(doomed);
    runtime.Frame(0.016);
    // The freed slot is taken by the next object: the old reference must not see it.
    auto* reuser = SceneObject::Create("Reuser");
    Ref<SceneObject> reuserRef = reuser;
    ASSERT_EQ(reuserRef.Id().index1, destroyedRef.Id().index1) << "the test needs the slot to be reused";
    EXPECT_FALSE(destroyedRef) << "a reused slot must not revive an old reference";
    EXPECT_TRUE(reuserRef);
    EXPECT_TRUE(liveRef);

    Ref<SceneObject> sceneRef = runtime.ActiveScene()->Find("InScene");
    ASSERT_TRUE(sceneRef);
    runtime.LoadScene("S");
    runtime.Frame(0.016);

    struct Case
    {
        const char* name;
        Ref<SceneObject> ref;
        bool alive;
    } cases[] = {
        {"null", null, false},
        {"live", liveRef, false}, // a root of the unloaded scene
        {"destroyed", destroyedRef, false},
        {"object of the unloaded scene", reuserRef, false},
        {"scene unloaded", sceneRef, false},
        {"new scene object", runtime.ActiveScene()->Find("InScene"), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(static_cast<bool>(c.ref), c.alive) << c.name;
    }
    EXPECT_NE(destroyedRef.Id(), reuserRef.Id());
}

// An object made with no runtime alive would belong to nobody; the release build must refuse it as
// plainly as the debug one.
TEST(SceneObjectTest, CreatingWithoutARuntimeIsRefused)
{
    EXPECT_THROW(SceneObject::Create("Orphan"), std::logic_error);
}
