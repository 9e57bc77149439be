/*
 * Draws catalogue items into textures and lets icon views show them, with a tinted sprite in their
 * place until they exist. The studio builds a far-off stage, poses one item at a time before a
 * disabled camera, and records each successful snapshot in a set of names kept per runtime. One
 * event ties the two sides together: it is raised after a shoot or when the names are forgotten,
 * and enabled views then fill themselves again. The set alone decides whether picture or sprite is
 * visible.
 */
#include "game/screens/ItemIcons.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/runtime/Runtime.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAssets.h"
#include "game/screens/SkinModels.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

namespace Orvane
{
namespace
{
/// The pictures drawn into the current runtime's renderer, and their event.
struct ItemIconsState
{
    std::set<std::string> drawn;
    Engine::Event<> onPicturesChanged;
};

ItemIconsState& State()
{
    // Kept per runtime rather than in a global, because the textures belong to one runtime's
    // renderer: a second runtime starts with an empty set and its own listeners.
    return Engine::Runtime::CurrentExtension<ItemIconsState>();
}
} // namespace

Engine::Event<>& ItemIcons::onPicturesChanged()
{
    return State().onPicturesChanged;
}

int ItemIcons::IconSide()
{
    // The canvas scales the 1080x1920 layout to the screen; the larger of the two ratios, to be generous.
    const float scale = std::max(static_cast<float>(Engine::Screen::width()) / 1080.0f,
                                 static_cast<float>(Engine::Screen::height()) / 1920.0f);
    // Rounds up to the next multiple of 32. On a 540x960 screen the scale is 0.5, so 150 / 32 =
    // 4.69 becomes 5 and the side 160; at 1080x1920, 300 gives 320, which the clamp cuts to 256.
    const int shown = static_cast<int>(std::ceil(kLargestShownSide * scale / 32.0f)) * 32;
    return std::clamp(shown, 64, kIconSide);
}

bool ItemIcons::HasPicture(const std::string& texture)
{
    return State().drawn.contains(texture);
}

void ItemIcons::MarkDrawn(const std::string& texture)
{
    State().drawn.insert(texture);
}

namespace
{
using Engine::Vector3;

/// Far below the level and the shop's own stage: nothing of either is ever in an icon's picture.
constexpr Vector3 kStagePosition{0.0f, -900.0f, 0.0f};

/// Where the icon camera stands, relative to the stage, for each kind of item, and what it looks at.
struct Viewpoint
{
    Vector3 eye;
    Vector3 target;
    float fieldOfView;
};
constexpr Viewpoint kHullView{{3.3f, 2.6f, 3.4f}, {0.0f, 0.55f, 0.05f}, 34.0f};
constexpr Viewpoint kOutfitView{{0.8f, 1.0f, 2.7f}, {0.0f, 0.72f, 0.0f}, 27.0f};
constexpr Viewpoint kTrailView{{0.0f, 3.4f, -2.3f}, {0.0f, 0.0f, -0.1f}, 42.0f};

// The eye is a local position, so the camera must stay a child of the stage. The view direction is
// target minus eye: for kTrailView that is (0, -3.4, 2.2), steeply down and forward.
void Place(Engine::Camera& camera, const Viewpoint& view)
{
    Engine::Transform& transform = camera.transform();
    transform.SetLocalPosition(view.eye);
    transform.SetLocalRotation(Engine::Quaternion::LookAlong(view.target - view.eye));
    camera.fieldOfView = view.fieldOfView;
}

// Sets the active flag of this one object and leaves its siblings alone, so callers switch each
// model themselves. Null is skipped.
void ShowOnly(Engine::SceneObject* object, bool visible)
{
    if (object != nullptr)
    {
        object->SetActive(visible);
    }
}
} // namespace

// --- ItemIcons ---------------------------------------------------------------------------------------

bool ItemIcons::Fill(const UnlockableContent& content, Engine::TextureImage* picture, Engine::Image* fallback)
{
    const std::string& name = TextureName(content);
    // An item without an icon name counts as not drawn, and below it gets its kind's sprite
    // instead of one under its own name.
    const bool drawn = !name.empty() && HasPicture(name);
    if (picture != nullptr)
    {
        picture->texture = drawn ? name : std::string();
        picture->sceneObject().SetActive(drawn);
    }
    if (fallback != nullptr)
    {
        fallback->sprite = name.empty() ? KindSprite(content.unlockableContentType) : name;
        fallback->color = SkinKeyColor(content);
        fallback->sceneObject().SetActive(!drawn);
    }
    return drawn;
}

const char* ItemIcons::KindSprite(UnlockableContentType type)
{
    switch (type)
    {
    case UnlockableContentType::TYPE1:
        return "skin_hull";
    case UnlockableContentType::TYPE2:
        return "skin_outfit";
    case UnlockableContentType::TYPE3:
        return "skin_trail";
    }
    return "skin_hull";
}

void ItemIcons::RegisterFallbackSprites(const GameAssets& assets)
{
    for (const UnlockableContentInfo& info : assets.unlockableContentInfoArray)
    {
        // One lookup per type: its items share this definition under their own names, which is why
        // the icon name that Fill sets stands for a sprite even before a snapshot.
        const Engine::SpriteDefinition kind =
            Engine::SpriteRegistry::Find(KindSprite(info.unlockableContentType));
        if (!info.tabIcon.empty())
        {
            Engine::SpriteRegistry::Register(info.tabIcon, kind);
        }
        for (const UnlockableContent& content : info.unlockableContentArray)
        {
            if (!content.icon.empty())
            {
                Engine::SpriteRegistry::Register(content.icon, kind);
            }
        }
    }
}

void ItemIcons::ForgetAll()
{
    std::set<std::string>& drawn = State().drawn;
    if (drawn.empty())
    {
        return;
    }
    // Cleared before the event, since listening views ask HasPicture as they refresh and must find
    // the names gone. The early return above spares them a refresh that would change nothing.
    drawn.clear();
    onPicturesChanged().Raise();
}

// --- ItemIconStudio ----------------------------------------------------------------------------------

void ItemIconStudio::OnCreate()
{
    Engine::LayerMask::SetLayerName(ItemIcons::kIconLayer, "Icons");
    if (Engine::Camera* main = ApplicationManager::mainCamera())
    {
        main->seenLayers &= ~Engine::LayerMask::FromLayers({ItemIcons::kIconLayer});
    }
    if (ApplicationManager::isInitialized())
    {
        ItemIcons::RegisterFallbackSprites(ApplicationManager::assets());
    }
    BuildStage();
}

void ItemIconStudio::BuildStage()
{
    Engine::Transform& stage = transform();
    stage.SetPosition(kStagePosition);
    // Disabled: it draws only when asked for a snapshot, never a frame of its own.
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("IconCamera", &stage);
    auto* camera = cameraObject->Add<Engine::Camera>();
    camera->SetEnabled(false);
    camera->seenLayers = Engine::LayerMask::FromLayers({ItemIcons::kIconLayer});
    camera->backdrop = Engine::CameraBackdrop::Flat;
    camera->backdropColor = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 30.0f;
    m_camera = camera;
    m_boat = BuildBoatModel(&stage, 0);
    m_survivor = BuildSurvivorModel(&stage);
    m_trailSpot = Engine::SceneObject::Create("TrailSpot", &stage);
    // Comes after the children are made, because the camera sees nothing but this layer and the
    // call marks the objects that exist now. Swatches, built later, are marked in Pose.
    SetLayerRecursively(sceneObject(), ItemIcons::kIconLayer);
    ShowOnly(&m_boat->sceneObject(), false);
    ShowOnly(&m_survivor->sceneObject(), false);
}

void ItemIconStudio::OnStart()
{
    // False when drawing is not possible yet; OnFrame then tries again until a shoot has run.
    m_done = Shoot();
}

void ItemIconStudio::OnFrame()
{
    // The renderer may come later than the scene (a picture asked for mid-run).
    if (!m_done && Engine::CameraPictures::CanDraw())
    {
        m_done = Shoot();
    }
}

void ItemIconStudio::OnDestroy()
{
    // The set of names outlives this component, so it is emptied here and the views go back to
    // their discs.
    ItemIcons::ForgetAll();
}

// Swaps the stage to one item: hulls and outfits reuse two standing models that are dressed anew,
// while a trail gets a fresh swatch that the next call removes. If the camera or either model is
// gone, the stage stays as it was.
void ItemIconStudio::Pose(const UnlockableContent& content)
{
    Engine::Camera* camera = m_camera.Get();
    SkinModel* boat = m_boat.Get();
    SkinModel* survivor = m_survivor.Get();
    if (camera == nullptr || boat == nullptr || survivor == nullptr)
    {
        return;
    }
    if (Engine::SceneObject* swatch = m_swatch.Get())
    {
        // Destroyed only at the end of the frame: hidden now, so the next picture does not show it.
        swatch->SetActive(false);
        Engine::Destroy(swatch);
    }
    const UnlockableContentType type = content.unlockableContentType;
    ShowOnly(&boat->sceneObject(), type == UnlockableContentType::TYPE1);
    ShowOnly(&survivor->sceneObject(), type == UnlockableContentType::TYPE2);
    switch (type)
    {
    case UnlockableContentType::TYPE1:
        boat->Wear(content);
        Place(*camera, kHullView);
        break;
    case UnlockableContentType::TYPE2:
        survivor->Wear(content);
        Place(*camera, kOutfitView);
        break;
    case UnlockableContentType::TYPE3:
    {
        // get_if gives null when the look holds another type; a default TrailLook is drawn then.
        const auto* trail = std::get_if<TrailLook>(&content.look);
        Engine::SceneObject* swatch =
            BuildTrailSwatch(&m_trailSpot->transform(), trail ? *trail : TrailLook{});
        SetLayerRecursively(*swatch, ItemIcons::kIconLayer);
        m_swatch = swatch;
        Place(*camera, kTrailView);
        break;
    }
    }
}

// Runs the whole catalogue in one call, posing and snapshotting item by item. True means the pass
// ran, not that each snapshot worked: a failed one is not added to the set, so a name not drawn
// before keeps its disc.
bool ItemIconStudio::Shoot()
{
    Engine::Camera* camera = m_camera.Get();
    if (camera == nullptr || !Engine::CameraPictures::CanDraw() || !ApplicationManager::isInitialized())
    {
        return false;
    }
    m_picturesDrawn = 0;
    const int side = ItemIcons::IconSide();
    for (const UnlockableContentInfo& info : ApplicationManager::assets().unlockableContentInfoArray)
    {
        for (const UnlockableContent& content : info.unlockableContentArray)
        {
            const std::string& name = ItemIcons::TextureName(content);
            if (name.empty())
            {
                continue;
            }
            Pose(content);
            if (Engine::CameraPictures::Snapshot(*camera, name, side, side))
            {
                ItemIcons::MarkDrawn(name);
                ++m_picturesDrawn;
            }
        }
    }
    ShowOnly(&m_boat->sceneObject(), false);
    ShowOnly(&m_survivor->sceneObject(), false);
    if (Engine::SceneObject* swatch = m_swatch.Get())
    {
        swatch->SetActive(false);
        Engine::Destroy(swatch);
    }
    // Raised once after the loop, so views refresh a single time with the full set of names.
    ItemIcons::onPicturesChanged().Raise();
    return true;
}

// --- ItemIconView ------------------------------------------------------------------------------------

ItemIconView* ItemIconView::AddTo(Engine::SceneObject& element)
{
    auto* view = element.Add<ItemIconView>();
    auto fill = [&element](const char* name) -> Engine::SceneObject*
    {
        Engine::SceneObject* child = Engine::SceneObject::Create(name, &element.transform());
        auto* rect = child->Add<Engine::RectTransform>();
        rect->anchorLow = {0.0f, 0.0f};
        rect->anchorHigh = {1.0f, 1.0f};
        rect->size = {0.0f, 0.0f};
        return child;
    };
    auto* picture = fill("Picture")->Add<Engine::TextureImage>();
    picture->receivesPointer = false;
    picture->sceneObject().SetActive(false);
    auto* disc = fill("Disc")->Add<Engine::Image>();
    disc->receivesPointer = false;
    disc->sceneObject().SetActive(false);
    view->m_picture = picture;
    view->m_disc = disc;
    return view;
}

// The copy is kept because Refresh needs the item again whenever the pictures change, perhaps long
// after the caller's pointer has gone.
void ItemIconView::Show(const UnlockableContent* content)
{
    m_hasContent = content != nullptr;
    m_content = content ? *content : UnlockableContent{};
    Refresh();
}

bool ItemIconView::showsPicture() const
{
    const Engine::TextureImage* picture = m_picture.Get();
    return m_hasContent && picture != nullptr && picture->sceneObject().IsSelfActive();
}

void ItemIconView::OnEnable()
{
    m_whileEnabled.Listen<&ItemIconView::Refresh>(ItemIcons::onPicturesChanged(), this);
    // Events raised while the view was disabled were missed, so it catches up here.
    Refresh();
}

void ItemIconView::OnDisable()
{
    m_whileEnabled.DisconnectAll();
}

void ItemIconView::Refresh()
{
    if (m_hasContent)
    {
        ItemIcons::Fill(m_content, m_picture.Get(), m_disc.Get());
        return;
    }
    ShowOnly(m_picture ? &m_picture->sceneObject() : nullptr, false);
    ShowOnly(m_disc ? &m_disc->sceneObject() : nullptr, false);
}

Engine::UiApply ReadItemIcon(Engine::JsonReader& /*reader*/, const Engine::UiLayoutContext& /*context*/)
{
    // Nothing is taken from the reader; the returned function adds the view when it is given the
    // element.
    return [](Engine::SceneObject& element) { ItemIconView::AddTo(element); };
}

} // namespace Orvane
