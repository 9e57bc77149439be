#pragma once
// The shop's smaller pieces: a tab of the tab bar, the items of one tab sorted for its pages, and the
// preview stage that the shop's camera films live into the texture its raw image shows.
//
//   ShopTabContent boats = ShopTabContent::Build(catalogue, 6);   // boats.pageCount, boats.Classic_Assets()
//   ShopPreviewContainer* stage = BuildShopPreviewStage();       // inactive until the shop shows it

#include "engine/event/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "game/data/UnlockableContent.h"
#include "game/ui/PushButton.h"

#include <vector>

namespace Orvane
{

class ScreenLayout;
class SkinModel;

/// One content type's tab (or, with type index -1, the VIP tab).
class ShopTabBtn : public Engine::Component
{
public:
    /// Puts a tab on the root of a built tab layout (ShopTab, ShopVipTab) and binds its button and icon.
    static ShopTabBtn* Build(const ScreenLayout& layout);

    /// Raised with the tab's type index on every click.
    Engine::Event<int> onClick;
    Engine::Ref<PushButton> m_pushBtn;
    /// Images that show the type's tab icon.
    std::vector<Engine::Ref<Engine::Image>> m_imgArray;
    int m_typeIndex = 0;

    /// Stores the index and, unless it is -1, shows the type's `tabIcon` in every image.
    void Init(int typeIndex);
    bool IsInteractable() const;
    void SetIsInteractable(bool interactable);

protected:
    void OnCreate() override;

private:
    void OnClickPushBtn() { onClick.Raise(m_typeIndex); }
    /// The listeners it added, taken away when it is destroyed.
    Engine::Subscriptions m_subscriptions;
};

/// The items of one tab, by how they are obtained, and how many pages they fill.
struct ShopTabContent
{
    std::vector<UnlockableContent> m_classic_Assets;
    std::vector<UnlockableContent> m_RV_Assets;
    std::vector<UnlockableContent> m_VIP_Assets;
    int pageCount = 0;

    const std::vector<UnlockableContent>& Classic_Assets() const { return m_classic_Assets; }
    const std::vector<UnlockableContent>& RV_Assets() const { return m_RV_Assets; }
    const std::vector<UnlockableContent>& VIP_Assets() const { return m_VIP_Assets; }

    /// Sorts a catalogue: coin items, then mission items, then tournament items in the coin list; video
    /// items; premium and VIP items. The pages are as many as the largest of half the videos, half the
    /// VIP items and the coin list over `btnCountPerPage` (each rounded up).
    static ShopTabContent Build(const UnlockableContentInfo& info, int btnCountPerPage);
};

/// The preview stage: a boat on a turning stand for the types worn by the boat and its crew, and one
/// turntable per other type, filmed by one camera that moves between the tabs' viewpoints.
class ShopPreviewContainer : public Engine::Component
{
public:
    /// Name of the live texture the shop's raw image shows.
    static constexpr const char* kTexture = "shop-preview";
    /// Render layer of the stage ("Shop").
    static constexpr int kShopLayer = 20;

    Engine::Ref<Engine::Transform> charaPreviewRotTfm;
    std::vector<Engine::Ref<Engine::Transform>> notOnCharacterItemPreviewParentArray;
    std::vector<Engine::Ref<Engine::Transform>> notOnCharacterItemPreviewRotTfmArray;
    Engine::Ref<Engine::Transform> previewCameraTfm;
    std::vector<Engine::Ref<Engine::Transform>> camTargetTfmArray;
    float camTweenDuration = 0.45f;
    /// The boat (with its crew) that wears the equipped hull and outfit.
    Engine::Ref<SkinModel> m_characterModel;
    /// Played in the preview when an item is equipped.
    Engine::Ref<Engine::ParticleSystem> m_equipPS;
};

/// Builds the stage (inactive) far from the level, on the "Shop" layer, its camera drawing into
/// ShopPreviewContainer::kTexture; the main camera stops seeing that layer.
ShopPreviewContainer* BuildShopPreviewStage();

} // namespace Orvane
