#include "game/stackbattle/StackInfoPlayerParent.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/stackbattle/StackControlLeft.h"
#include "game/stackbattle/StackControlRight.h"

namespace game {

ZUVO_COMPONENT(StackInfoPlayerParent, engine::Component) {
    t.Field("tempList", &StackInfoPlayerParent::tempList);
}

// Found already on creation as well: the columns start in the same frame and may hand over
// before this component's own start has run.
void StackInfoPlayerParent::Created() {
    FindColumns_();
}

void StackInfoPlayerParent::Started() {
    FindColumns_();
}

void StackInfoPlayerParent::FindColumns_() {
    if (transform().ChildCount() < 2) return;
    stackControlLeft = transform().GetChild(0)->gameObject().GetComponent<game::StackControlLeft>();
    stackControlRight = transform().GetChild(1)->gameObject().GetComponent<game::StackControlRight>();
}

}  // namespace game
