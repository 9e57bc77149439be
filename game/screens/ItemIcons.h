#pragma once
// Every skin's icon is a picture of the skin itself: the boat in that hull, a survivor in that outfit, a
// streak of that trail on the sea. The icon studio (one per main scene) builds a small stage of its own,
// on the "Icons" layer far below the level, and once the renderer can draw into textures it snapshots
// each catalogue item into a texture named after the item's `icon`. Without GL (tests, a headless run
// that takes no picture) nothing is drawn and each icon falls back to a disc sprite of that same name,
// with a mark of the item's kind (boat, figure, wave) in the item's own colour.
//
// Showing an item's icon anywhere (a shop button, an unlock popup, a chest, a bonus card):
//
//   "Icon": {"rect": {...}, "itemIcon": {}}                  // in the layout: an element with the member
//   layout.Bind("Icon", popup->m_itemIcon);                  // Engine::Ref<ItemIconView>
//   popup->m_itemIcon->Show(&content);                       // the picture, or the disc; nullptr: nothing
//
//   ItemIconView::AddTo(element)->Show(&content);            // an element made by code
//
// A view follows the pictures by itself: one shown before the studio drew (or again after the textures
// were lost) switches from the disc to the picture when they arrive.

#include "engine/event/Subscriptions.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/screenfiles/UiLayout.h"
#include "game/data/UnlockableContent.h"

#include <string>

namespace Orvane
{

class GameAssets;
class SkinModel;

/// Which item pictures exist, and the sprites that stand in for them.
class ItemIcons
{
public:
    /// Largest side of an icon picture, in pixels.
    static constexpr int kIconSide = 256;
    /// The largest an icon is shown, in pixels of the 1080x1920 layout (the unlock popup's emblem).
    static constexpr float kLargestShownSide = 300.0f;
    /// Side of the icon pictures for the current screen: as large as the largest icon is shown there
    /// (rounded up to 32 pixels), at most kIconSide and at least 64. Each picture is a texture of its
    /// own, 256 KB at the largest: on a small screen they need not all be that large.
    static int IconSide();
    /// Render layer of the icon stage.
    static constexpr int kIconLayer = 21;

    /// The texture (and fallback sprite) name of `content`'s icon: its `icon`.
    static const std::string& TextureName(const UnlockableContent& content) { return content.icon; }
    /// True once the studio drew the picture called `texture` (and it was not released since), in the
    /// current runtime, whose renderer holds the pictures.
    static bool HasPicture(const std::string& texture);
    /// Shows `content` in `picture` when its snapshot exists (and hides `fallback`), else hides `picture`
    /// and shows the disc sprite in `fallback`, tinted with the item's colour. Either may be null.
    /// Returns true when the picture was shown.
    static bool Fill(const UnlockableContent& content, Engine::TextureImage* picture,
                     Engine::Image* fallback);
    /// Registers each catalogue item's `icon` and each type's `tabIcon` as a disc sprite with its kind's
    /// mark, so an Image naming them draws something in every run. Main thread; may be called again.
    static void RegisterFallbackSprites(const GameAssets& assets);
    /// The disc sprite of a type's kind ("skin_hull", "skin_outfit", "skin_trail").
    static const char* KindSprite(UnlockableContentType type);

    /// Raised after the studio drew (or lost) pictures: views show their item again. The current
    /// runtime's event.
    static Engine::Event<>& onPicturesChanged();

    /// Records a drawn picture (the studio; tests).
    static void MarkDrawn(const std::string& texture);
    /// Forgets every picture (the studio when it goes away; tests).
    static void ForgetAll();
};

/// Draws every catalogue item's icon once the renderer can draw into textures (at its start, or the
/// first frame after). Its stage is its own children, on ItemIcons::kIconLayer; the main camera is told
/// not to see that layer.
class ItemIconStudio : public Engine::Component
{
public:
    /// How many pictures the last shoot drew (the state dump, tests).
    int picturesDrawn() const { return m_picturesDrawn; }
    /// Draws every item now; false (drawing nothing) when no renderer draws into textures.
    bool Shoot();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void BuildStage();
    /// Puts the model of `content` in front of the camera, alone.
    void Pose(const UnlockableContent& content);

    Engine::Ref<Engine::Camera> m_camera;
    Engine::Ref<SkinModel> m_boat;
    Engine::Ref<SkinModel> m_survivor;
    Engine::Ref<Engine::SceneObject> m_trailSpot;
    Engine::Ref<Engine::SceneObject> m_swatch;
    bool m_done = false;
    int m_picturesDrawn = 0;
};

/// An element that shows one item's icon: a raw image for the picture and an image for the disc, both
/// children filling it ("Picture", "Disc"), made when the view is added.
class ItemIconView : public Engine::Component
{
public:
    Engine::Ref<Engine::TextureImage> m_picture;
    Engine::Ref<Engine::Image> m_disc;

    /// Adds a view (and its two children) to `element`, which needs a RectTransform.
    static ItemIconView* AddTo(Engine::SceneObject& element);
    /// Shows `content`'s icon; nullptr shows nothing. The item is copied.
    void Show(const UnlockableContent* content);
    /// True while the picture (not the disc) is shown.
    bool showsPicture() const;
    /// The item shown, or nullptr.
    const UnlockableContent* content() const { return m_hasContent ? &m_content : nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    UnlockableContent m_content;
    bool m_hasContent = false;
    /// The listeners it added while enabled, taken away when it is disabled.
    Engine::Subscriptions m_whileEnabled;
};

/// The layout member "itemIcon": {} (no settings): the element becomes an ItemIconView.
Engine::UiApply ReadItemIcon(Engine::JsonReader& reader, const Engine::UiLayoutContext& context);

} // namespace Orvane
