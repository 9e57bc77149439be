/*
 * Builds the shop's tabs, sorts a catalogue into the lists its pages draw from, and assembles the
 * 3D stage for the live preview. A tab turns clicks on its push button into an event carrying its
 * stored type index, which Init sets together with the icons. Sorting groups items by claim type
 * and derives the page count from the fullest group. The stage hangs turntables, viewpoints and a
 * camera under one root and returns a container of references to them. Type indices tie these
 * together: the same index picks a tab's icon, its turntable and its viewpoint.
 */
#include "game/screens/ShopParts.h"

#include "game/fx/OutlineEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/app/ApplicationManager.h"
#include "game/fx/OutlineEffect.h"
#include "game/gameplay/RigParts.h"
#include "game/screens/SkinModels.h"
#include "game/ui/ScreenLayouts.h"

#include <string>

namespace Orvane
{
namespace
{
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

/// Below the level, above the icon studio's stage.
constexpr Vector3 kStagePosition{0.0f, -600.0f, 0.0f};
/// Where the trail's turntable stands, beside the boat's stand, so the camera can fly between them.
constexpr Vector3 kTrailStand{6.0f, 0.0f, 0.0f};

// Rounds the division up in whole numbers: 7 items at 2 per page give (7 + 1) / 2 = 4, and no
// items give 0. A page size of zero or less returns 0 before it can reach the division.
int Ceil(std::size_t count, int per)
{
    return per <= 0 ? 0
                    : static_cast<int>((count + static_cast<std::size_t>(per) - 1) /
                                       static_cast<std::size_t>(per));
}

// Eye and target are both in the stage's local space, so their difference can serve directly as
// the local viewing direction.
Engine::Transform* AddViewpoint(SceneObject& stage, const char* name, Vector3 eye, Vector3 target)
{
    SceneObject* point = SceneObject::Create(name, &stage.transform());
    point->transform().SetLocalPosition(eye);
    point->transform().SetLocalRotation(Engine::Quaternion::LookAlong(target - eye));
    return &point->transform();
}

void AddStand(Engine::Transform& parent, float radius)
{
    SceneObject* stand = SceneObject::Create("Stand", &parent);
    stand->transform().SetLocalPosition({0.0f, -0.12f, 0.0f});
    AddMesh(*stand, "Cylinder", {radius, 0.12f, radius}, Color(0.95f, 0.97f, 1.0f));
    SceneObject* rim = SceneObject::Create("Rim", &parent);
    rim->transform().SetLocalPosition({0.0f, -0.2f, 0.0f});
    AddMesh(*rim, "Cylinder", {radius * 1.06f, 0.1f, radius * 1.06f}, Color(0.13f, 0.55f, 0.9f));
}
} // namespace

// The button must be bound by the time this runs: an empty reference is skipped, and the listener
// is added nowhere else.
void ShopTabBtn::OnCreate()
{
    if (PushButton* button = m_pushBtn.Get())
    {
        m_subscriptions.Listen<&ShopTabBtn::OnClickPushBtn>(button->onClick, this);
    }
}

void ShopTabBtn::Init(int typeIndex)
{
    // Stored before the early returns, so a tab with index -1 still raises -1 when clicked.
    m_typeIndex = typeIndex;
    if (typeIndex < 0 || !ApplicationManager::isInitialized())
    {
        return;
    }
    const auto& catalogues = ApplicationManager::assets().unlockableContentInfoArray;
    // An index beyond the catalogues leaves the images with the sprites they already have.
    if (static_cast<std::size_t>(typeIndex) >= catalogues.size())
    {
        return;
    }
    for (const Engine::Ref<Engine::Image>& image : m_imgArray)
    {
        if (Engine::Image* target = image.Get())
        {
            target->sprite = catalogues[static_cast<std::size_t>(typeIndex)].tabIcon;
        }
    }
}

bool ShopTabBtn::IsInteractable() const
{
    const PushButton* button = m_pushBtn.Get();
    // A tab without a button counts as not interactable.
    return button != nullptr && button->isInteractable();
}

void ShopTabBtn::SetIsInteractable(bool interactable)
{
    if (PushButton* button = m_pushBtn.Get())
    {
        button->SetIsInteractable(interactable);
    }
}

ShopTabContent ShopTabContent::Build(const UnlockableContentInfo& info, int btnCountPerPage)
{
    ShopTabContent tab;
    // Held apart during the loop so they can follow all the coin items, wherever they stand in the
    // catalogue. Each group keeps its catalogue order.
    std::vector<UnlockableContent> tournament;
    std::vector<UnlockableContent> mission;
    for (const UnlockableContent& content : info.unlockableContentArray)
    {
        switch (content.claimType)
        {
        case ClaimType::Shop:
            tab.m_classic_Assets.push_back(content);
            break;
        case ClaimType::RV:
            tab.m_RV_Assets.push_back(content);
            break;
        case ClaimType::Premium:
        case ClaimType::VIP:
            tab.m_VIP_Assets.push_back(content);
            break;
        case ClaimType::Tournament:
            tournament.push_back(content);
            break;
        case ClaimType::Mission:
            mission.push_back(content);
            break;
        // An item carrying this value lands in no list and adds nothing to the page count.
        case ClaimType::COUNT:
            break;
        }
    }
    tab.m_classic_Assets.insert(tab.m_classic_Assets.end(), mission.begin(), mission.end());
    tab.m_classic_Assets.insert(tab.m_classic_Assets.end(), tournament.begin(), tournament.end());
    // The three groups share pages, so the longest run decides. With 3 video items, 1 VIP item and
    // 13 coin items at 6 per page, the counts are 2, 1 and 3, giving 3 pages. An empty catalogue
    // gives 0.
    tab.pageCount = std::max({Ceil(tab.m_RV_Assets.size(), 2), Ceil(tab.m_VIP_Assets.size(), 2),
                              Ceil(tab.m_classic_Assets.size(), btnCountPerPage)});
    return tab;
}

ShopPreviewContainer* BuildShopPreviewStage()
{
    Engine::LayerMask::SetLayerName(ShopPreviewContainer::kShopLayer, "Shop");
    if (Engine::Camera* main = ApplicationManager::mainCamera())
    {
        // Clears this one layer's bit and keeps the rest of the main camera's mask.
        main->seenLayers &= ~Engine::LayerMask::FromLayers({ShopPreviewContainer::kShopLayer});
    }
    SceneObject* stage = SceneObject::Create("ShopPreviewStage", nullptr, false);
    stage->transform().SetPosition(kStagePosition);
    auto* container = stage->Add<ShopPreviewContainer>();

    // The boat's stand: hulls and outfits are both worn by the boat and its crew.
    SceneObject* chara = SceneObject::Create("CharaTurntable", &stage->transform());
    container->charaPreviewRotTfm = &chara->transform();
    AddStand(chara->transform(), 2.0f);
    SkinModel* boat = BuildBoatModel(&chara->transform(), 3);
    container->m_characterModel = boat;

    // One turntable per type; only the trails show anything of their own.
    const std::size_t types = ApplicationManager::isInitialized()
                                  ? ApplicationManager::assets().unlockableContentInfoArray.size()
                                  : 3;
    // Both arrays grow together, one entry per type, so a type index is valid in either, even for
    // types shown on the boat.
    for (std::size_t i = 0; i < types; ++i)
    {
        SceneObject* turntable = SceneObject::Create("Turntable" + std::to_string(i), &stage->transform());
        turntable->transform().SetLocalPosition(kTrailStand);
        // Every turntable stands on the same spot, so its items start inactive. The sea hangs
        // below them and appears or hides with them.
        SceneObject* parent = SceneObject::Create("Items", &turntable->transform(), false);
        container->notOnCharacterItemPreviewRotTfmArray.emplace_back(&turntable->transform());
        container->notOnCharacterItemPreviewParentArray.emplace_back(&parent->transform());
        SceneObject* sea = SceneObject::Create("Sea", &parent->transform());
        sea->transform().SetLocalPosition({0.0f, -0.08f, 0.0f});
        AddMesh(*sea, "Cylinder", {2.0f, 0.08f, 2.0f}, Color(0.12f, 0.46f, 0.86f));
    }

    // Viewpoints: the whole boat for hulls, the crew nearer for outfits, the trail's patch from above;
    // each keeps its subject inside the picture, whose square edges would otherwise cut it.
    const Vector3 trail = kTrailStand;
    container->camTargetTfmArray = {
        AddViewpoint(*stage, "View0", {3.9f, 2.9f, 4.3f}, {0.0f, 0.45f, 0.0f}),
        AddViewpoint(*stage, "View1", {1.3f, 2.6f, 5.3f}, {0.0f, 0.95f, 0.1f}),
        AddViewpoint(*stage, "View2", trail + Vector3{0.0f, 5.4f, -4.5f}, trail + Vector3{0.0f, 0.0f, 0.0f})};
    // Types past the third share the first viewpoint: with 5 types, indices 3 and 4 both point to
    // View0. With fewer than three types, all three viewpoints remain.
    while (container->camTargetTfmArray.size() < types)
    {
        container->camTargetTfmArray.push_back(container->camTargetTfmArray.front());
    }

    SceneObject* cameraObject = SceneObject::Create("PreviewCamera", &stage->transform());
    auto* camera = cameraObject->Add<Engine::Camera>();
    camera->pictureName = ShopPreviewContainer::kTexture;
    camera->pictureWidth = camera->pictureHeight = 512;
    camera->fieldOfView = 40.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 60.0f;
    camera->seenLayers = Engine::LayerMask::FromLayers({ShopPreviewContainer::kShopLayer});
    camera->backdrop = Engine::CameraBackdrop::Flat;
    // Zero alpha leaves the picture empty around the model.
    camera->backdropColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    container->previewCameraTfm = &cameraObject->transform();
    // The boat on its stand stands out of the card with a line of the shop's gold; the picture is the
    // preview's own, so the level behind the shop never pays for it.
    const std::int32_t outlineWidth =
        ApplicationManager::isInitialized() ? ApplicationManager::config().ui.shopPreviewOutlineWidth : 7;
    // A configured width of zero or less leaves the effect off the camera altogether.
    if (outlineWidth > 0)
    {
        auto* outline = cameraObject->Add<OutlineEffect>();
        outline->m_camera = camera;
        outline->m_width = outlineWidth;
        outline->m_depthThreshold = ApplicationManager::isInitialized()
                                        ? ApplicationManager::config().ui.shopPreviewOutlineDepthThreshold
                                        : 0.3f;
        outline->m_thresholdScale = 4.0f;
        outline->m_color = Color(1.0f, 0.82f, 0.25f);
    }

    Engine::ParticleSystem::Settings sparkle = Burst(40, 0.9f, 4.0f, 0.16f, 0.6f, Color(1.0f, 0.9f, 0.4f));
    sparkle.palette = {Color(1.0f, 0.9f, 0.35f), Color::White(), Color(0.55f, 0.9f, 1.0f)};
    sparkle.flakes = true;
    sparkle.shape = "Cone";
    sparkle.shapeRadius = 1.2f;
    // Parented to the boat's turntable, so the burst turns with the boat.
    container->m_equipPS = AddEffect(chara->transform(), "EquipFX", sparkle, {0.0f, 0.6f, 0.0f});

    // Has to come after everything is attached: an object added later would miss the layer, and
    // the preview camera sees no other.
    SetLayerRecursively(*stage, ShopPreviewContainer::kShopLayer);
    return container;
}

ShopTabBtn* ShopTabBtn::Build(const ScreenLayout& layout)
{
    auto* tab = layout.root()->Add<ShopTabBtn>();
    // The button sits on the layout's root, so it is bound by the root's own name. Without an icon
    // the image list stays empty and Init only stores the index.
    layout.Bind(layout.root()->Name(), tab->m_pushBtn);
    Engine::Ref<Engine::Image> icon;
    if (layout.Bind("Icon", icon, Binding::Optional))
    {
        tab->m_imgArray.push_back(icon);
    }
    return tab;
}

} // namespace Orvane
