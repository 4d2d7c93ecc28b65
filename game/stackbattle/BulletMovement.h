#pragma once
// A pooled bullet: points along the course when fired and flies straight ahead until its
// life runs out or something it hits puts it away. The bullet field moves it and finds its hits.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class BulletField;

class BulletMovement : public engine::Component {
public:
    float speed = 8;      // world units per second
    float radius = 0.5f;  // in the bullet's own units: it scales with the bullet
    engine::Vec3 targetPos{0, 0, 0};
    float axisX = 0;

    void Enabled() override;
    void Disabled() override;
    // One fixed step of flight along its up axis; returns where it is now. A bullet in flight
    // has no parent, so its local position is its place in the world; reading that leaves the
    // world pose to be worked out only if something asks for it. Inline: the field moves every
    // bullet in flight on every step.
    engine::Vec3 Advance(float seconds) {
        engine::Transform& t = transform();
        const engine::Vec3 at = t.LocalPosition() + direction_ * (seconds * speed);
        t.SetLocalPosition(at);
        return at;
    }
    float WorldRadius() const { return worldRadius_; }
    // Switches the bullet off after seconds, unless it is switched off before.
    void StartLife(float seconds);

    // The field's bookkeeping while the bullet flies: its place in the field's list, and the
    // targets it was inside after the last step, so each is reported only as the bullet enters.
    static constexpr size_t kNotFlying = std::numeric_limits<size_t>::max();
    size_t FieldSlot() const { return fieldSlot_; }
    void EnterField(size_t slot) {
        fieldSlot_ = slot;
        inside_.clear();
    }
    void MoveFieldSlot(size_t slot) { fieldSlot_ = slot; }
    void LeaveField() {
        fieldSlot_ = kNotFlying;
        inside_.clear();
    }
    bool InsideAnyTarget() const { return !inside_.empty(); }
    bool WasInside(std::uint32_t target) const {
        return std::find(inside_.begin(), inside_.end(), target) != inside_.end();
    }
    // Takes this step's list and hands back the last one, whose storage the field reuses.
    void SwapInside(std::vector<std::uint32_t>& now) { inside_.swap(now); }

private:
    engine::Routine LifeIE(float seconds);

    BulletField* field_ = nullptr;
    // Fixed for a flight: it neither turns nor grows once fired.
    engine::Vec3 direction_{0, 0, 1};
    float worldRadius_ = 0;
    size_t fieldSlot_ = kNotFlying;
    std::vector<std::uint32_t> inside_;
};

}  // namespace game
