/*
 * Checks when a button accepts input and which press state it reports. The fixture nests a button
 * in two canvas groups and counts its clicks. One test sets flags on the groups and the button and
 * compares the outcome; the other sends pointer events straight to the button, with no pointer
 * routing involved.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace
{
/// A button under two nested groups, in a scene of its own.
class SelectableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime = std::make_unique<Runtime>();
        m_runtime->RegisterScene("Main",
                                 [this](Scene&)
                                 {
                                     auto* outer = SceneObject::Create("Outer");
                                     outerGroup = outer->Add<CanvasGroup>();
                                     auto* inner = SceneObject::Create("Inner", &outer->transform());
                                     innerGroup = inner->Add<CanvasGroup>();
                                     auto* object = SceneObject::Create("Button", &inner->transform());
                                     button = object->Add<Button>();
                                     // The button is passed as the handler's owner. The handler
                                     // captures the fixture, whose clicks counter is what the
                                     // tests read.
                                     button->onClick.AddOwned(button, [this] { ++clicks; });
                                 });
        m_runtime->LoadScene("Main");
        m_runtime->FlushSceneLoad();
        m_runtime->Frame(0.02);
    }

    std::unique_ptr<Runtime> m_runtime;
    CanvasGroup* outerGroup = nullptr;
    CanvasGroup* innerGroup = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(SelectableTest, GroupsAboveThatRefuseInputTurnTheButtonOffUnlessAGroupIgnoresItsParents)
{
    struct Case
    {
        const char* what;
        bool outerInteractable, outerBlocks, innerIgnoresParents, own;
        bool interactable;
    };
    // The inner group's own interactable and blocksPointer flags are left alone throughout. In the
    // last case both outer flags are off, yet the button works because the inner group cuts off
    // what lies above it.
    const Case cases[] = {
        {"all allow", true, true, false, true, true},
        {"own flag off", true, true, false, false, false},
        {"outer group not interactable", false, true, false, true, false},
        {"outer group lets pointers through", true, false, false, true, false},
        {"inner group ignores the outer one", false, false, true, true, true},
    };
    for (const Case& c : cases)
    {
        // All four inputs are written in every case, so nothing carries over from the one before.
        // No frame runs before the checks: the new flags must count at once.
        outerGroup->interactable = c.outerInteractable;
        outerGroup->blocksPointer = c.outerBlocks;
        innerGroup->ignoreParentGroups = c.innerIgnoresParents;
        button->SetInteractable(c.own);
        EXPECT_EQ(button->IsInteractable(), c.interactable) << c.what;
        EXPECT_EQ(button->state() == PressState::Disabled, !c.interactable) << c.what;
        // The counter runs on across cases, so only the difference tells whether this tap clicked.
        const int before = clicks;
        button->OnTap({});
        EXPECT_EQ(clicks - before, c.interactable ? 1 : 0) << c.what;
    }
}

TEST_F(SelectableTest, APressShowsPressedOnlyWhileThePointerIsOverIt)
{
    button->OnPress({});
    EXPECT_EQ(button->state(), PressState::Pressed);
    // The press is still held here, which is why coming back shows Pressed again without a second
    // OnPress().
    button->OnPressLeave({});
    EXPECT_EQ(button->state(), PressState::Normal);
    button->OnPressEnter({});
    EXPECT_EQ(button->state(), PressState::Pressed);
    button->OnRelease({});
    EXPECT_EQ(button->state(), PressState::Normal);
}
} // namespace
