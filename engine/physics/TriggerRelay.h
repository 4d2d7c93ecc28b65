#pragma once
// Turns a trigger volume into content-bound calls: when a collider with the given tag enters,
// each call of onEnter is made. A call without a target goes to the first live component of
// its named type in the world, so a level file can reach an object of the scene it is placed in
// ({"component": "GameManager", "method": "StageEndNewAfterTime"}).

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/BoundCall.h"

namespace engine {

class TriggerRelay : public Component {
public:
    std::string tag;   // empty: any collider
    bool once = true;  // after the first entry the relay stays silent
    std::vector<BoundCall> onEnter;

    bool Fired() const { return fired_; }

    void TriggerEnter(Collider& other) override;

private:
    void Call(const BoundCall& call);
    bool fired_ = false;
};

}  // namespace engine
