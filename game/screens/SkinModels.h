#pragma once
// Display models of the skins, for the pictures that show them (the item icons, the shop's turning
// preview): the rescue boat with a crew on its deck, a lone survivor, and a trail's streak on a patch of
// sea. They carry no physics and no gameplay: only renderers, built the way the level builds the real
// boat and survivors, so an icon shows exactly what the player's boat wears.
//
//   SkinModel* boat = BuildBoatModel(&stage->transform(), 2);    // a boat with two survivors aboard
//   boat->Wear(*datas.GetUnlockableContent(UnlockableContentType::TYPE1, 3));
//   SetLayerRecursively(boat->sceneObject(), LayerMask::LayerByName("Shop"));

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/data/UnlockableContent.h"

#include <vector>

namespace Orvane
{

/// The renderers of a display model that a skin repaints.
class SkinModel : public Engine::Component
{
public:
    /// The hull drawn with the "Hull" mesh (boat models only).
    Engine::Ref<Engine::Renderer> m_hull;
    /// The bodies of the survivors of the model (the crew of a boat, or the lone survivor).
    std::vector<Engine::Ref<Engine::Renderer>> m_bodies;

    /// Wears `content`: a hull paint repaints the hull, an outfit dresses every body; a trail or an item
    /// without a look of its kind shows the original look of its type. Other kinds change nothing.
    void Wear(const UnlockableContent& content);
};

/// The rescue boat (keel at y = 0, bow towards +z, about 3.4 long) with `crew` survivors standing on its
/// deck, on an object of its own under `parent`, in the original look.
SkinModel* BuildBoatModel(Engine::Transform* parent, int crew);
/// A survivor standing with its feet at the origin (about 1.35 tall, facing +z), arms a little out.
SkinModel* BuildSurvivorModel(Engine::Transform* parent);
/// A still picture of a trail: a round patch of sea with the trail's foam streak curving across it and
/// its sparkles scattered along it, in the trail's colours (for icons: nothing in it moves).
Engine::SceneObject* BuildTrailSwatch(Engine::Transform* parent, const TrailLook& look);
/// One puff of a trail, as the boat throws it: a burst of churned water in the trail's colour with its
/// sparkles, which destroys itself once its particles are gone.
Engine::SceneObject* SpawnTrailPuff(Engine::Transform* parent, const TrailLook& look);
/// Puts `object` and all its descendants on `layer`.
void SetLayerRecursively(Engine::SceneObject& object, int layer);
/// The colour that stands for an item in a flat picture: the hull's sides, the vest, the trail's sparkle.
Engine::Color SkinKeyColor(const UnlockableContent& content);

} // namespace Orvane
