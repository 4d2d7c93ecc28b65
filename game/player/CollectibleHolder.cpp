/*
 * Registers seven object lists by name and adds no behaviour of its own.
 */
#include "game/player/CollectibleHolder.h"

#include "engine/reflect/Reflect.h"

namespace game {

// The names repeat the members' spelling exactly, including suprizes and lipssticks.
ZUVO_COMPONENT(CollectibleHolder, engine::Component) {
    t.Field("obstacles", &CollectibleHolder::obstacles);
    t.Field("ojes", &CollectibleHolder::ojes);
    t.Field("rings", &CollectibleHolder::rings);
    t.Field("bracelets", &CollectibleHolder::bracelets);
    t.Field("suprizes", &CollectibleHolder::suprizes);
    t.Field("lipssticks", &CollectibleHolder::lipssticks);
    t.Field("tattoos", &CollectibleHolder::tattoos);
}

}  // namespace game
