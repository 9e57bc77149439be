#include "game/screens/MainSceneUIManager.h"

#include "engine/core/SceneObject.h"
#include "game/gameplay/MainSceneManager.h"
#include "game/screens/ChestRoomPanel.h"
#include "game/screens/MainPanel.h"
#include "game/screens/SettingsPopup.h"

#include "WinScreensFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Orvane;

namespace
{

class MainSceneUIManagerTest : public Testing::WinScreensFixture
{
protected:
    /// A main scene manager as the scene makes it, served by the screens' UI manager or by none.
    MainSceneManager* MakeSceneManager(bool served)
    {
        auto* object = Engine::SceneObject::Create("MainSceneManager", nullptr, false);
        auto* manager = object->Add<MainSceneManager>();
        if (served)
        {
            ui->ServeSceneManager(*manager);
        }
        object->SetActive(true);
        Frames(2); // its first frame opens the first panel
        return manager;
    }
};

} // namespace

// The scene manager sits below the screens: what it opens first is the screens' choice, reached through
// the UI manager that serves it, the chest room a stopped game left with something in it, else the menu.
TEST_F(MainSceneUIManagerTest, TheServedSceneManagerOpensTheChestRoomLeftOpenElseTheMenu)
{
    struct Case
    {
        const char* what;
        std::optional<ChestRoomSave> room;
        bool roomFirst;
    };
    const Case cases[] = {
        {"nothing left", std::nullopt, false},
        {"a room with two keys left", ChestRoomSave{2, 1, {}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Wipe();
        Build();
        Datas().SetChestRoom(c.room);
        MainSceneManager* manager = MakeSceneManager(true);
        EXPECT_EQ(manager->UI(), ui);
        EXPECT_EQ(manager->m_UIManager.Get(), ui);
        EXPECT_EQ(ui->mainSceneManager(), manager) << "the UI manager knows its scene manager back";
        EXPECT_EQ(ui->currentPanel(), c.roomFirst ? static_cast<AUIPanel*>(ui->GetPanel<ChestRoomPanel>())
                                                  : static_cast<AUIPanel*>(ui->GetPanel<MainPanel>()));
    }
}

TEST_F(MainSceneUIManagerTest, TheSceneManagerClosesThePopupThroughItsUIAndWithoutOneDoesNothing)
{
    Build();
    MainSceneManager* served = MakeSceneManager(true);
    ui->OpenPopup<SettingsPopup>();
    Frames(20);
    served->CloseActivePopup(false);
    Frames(20);
    EXPECT_EQ(ui->activePopup(), nullptr);

    MainSceneManager* alone = MakeSceneManager(false);
    ui->OpenPopup<SettingsPopup>();
    Frames(20);
    alone->InitMainPanel();
    alone->CloseActivePopup(true);
    Frames(20);
    EXPECT_EQ(alone->UI(), nullptr);
    EXPECT_EQ(ui->activePopup(), ui->GetPopup<SettingsPopup>()) << "nothing closed without a UI";
}
