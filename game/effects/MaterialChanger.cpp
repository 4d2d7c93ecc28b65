/*
 * Picks one material from a list by index at start and puts it on the object's renderer, or on its
 * second child's when it has none.
 */
#include "game/effects/MaterialChanger.h"

#include <memory>

#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

ZUVO_COMPONENT(MaterialChanger, engine::Component) {
    t.Field("materials", &MaterialChanger::materials);
    t.Field("materialId", &MaterialChanger::materialId);
}

void MaterialChanger::Started() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer && transform().ChildCount() > 1)
        renderer = transform().GetChild(1)->gameObject().GetComponent<engine::MeshRenderer>();
    // A choice past the list leaves the renderer as it is.
    if (!renderer || materialId < 0 || materialId >= static_cast<int>(materials.size())) return;
    // The renderer gets its own copy, so later changes to that material do not reach the list
    // entry.
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(materials[static_cast<size_t>(materialId)]));
}

}  // namespace game
