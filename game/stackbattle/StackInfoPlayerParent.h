#pragma once
// The squad root's view of its two columns and the hand-over list they share: the giving
// column puts a soldier at the front of the list and the receiving one takes it from there.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

class StackControlLeft;
class StackControlRight;

class StackInfoPlayerParent : public engine::Component {
public:
    // Newest first; entries are never removed.
    std::vector<engine::Ref<engine::GameObject>> tempList;
    engine::Ref<game::StackControlLeft> stackControlLeft;
    engine::Ref<game::StackControlRight> stackControlRight;

    std::vector<engine::Ref<engine::GameObject>>& TempList() { return tempList; }
    game::StackControlLeft* StackControlLeft() const { return stackControlLeft.Get(); }
    game::StackControlRight* StackControlRight() const { return stackControlRight.Get(); }

    void Created() override;
    void Started() override;

private:
    void FindColumns_();
};

}  // namespace game
