/*
 * Drives a dissolve material from game time: Created takes the renderer's material and logs its
 * name, then each frame writes the cut height and noise strength. Without a material, Frame does
 * nothing.
 */
#include "game/effects/DissolveObject.h"

#include <cmath>
#include <numbers>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"

namespace game {

ZUVO_COMPONENT(DissolveObject, engine::Component) {
    t.Field("noiseStrength", &DissolveObject::noiseStrength);
    t.Field("objectHeight", &DissolveObject::objectHeight);
}

void DissolveObject::Created() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) material = renderer->material();
    world().services().log().Log(material ? material->name : std::string("no material"));
}

float DissolveObject::CutHeight(float y, double gameTime, float height) {
    // The sine swings the cut half a height either side of y. For y 2 and height 1 it is at 2.5
    // after two seconds, 1.5 after six and back at 2 after eight.
    return y + static_cast<float>(std::sin(gameTime * std::numbers::pi * kSweepRate)) * height * 0.5f;
}

void DissolveObject::Frame() {
    if (!material) return;
    material->SetFloat("_CutoffHeight", CutHeight(transform().Position().y, time().GameTime(), objectHeight));
    material->SetFloat("_NoiseStrength", noiseStrength);
}

}  // namespace game
