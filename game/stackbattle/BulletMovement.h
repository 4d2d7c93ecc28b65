#pragma once
// A pooled bullet: points along the course when fired and flies straight ahead until its
// life runs out or something it hits puts it away. The bullet field moves it and finds its hits.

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
    // One fixed step of flight along its up axis; returns where it is now.
    engine::Vec3 Advance(float seconds);
    float WorldRadius() const { return worldRadius_; }
    // Switches the bullet off after seconds, unless it is switched off before.
    void StartLife(float seconds);

private:
    friend class BulletField;
    static constexpr size_t kNotFlying = std::numeric_limits<size_t>::max();

    engine::Routine LifeIE(float seconds);

    BulletField* field_ = nullptr;
    // Fixed for a flight: it neither turns nor grows once fired.
    engine::Vec3 direction_{0, 0, 1};
    float worldRadius_ = 0;
    // The field's bookkeeping: the bullet's place in its list, and the targets it is inside.
    size_t fieldSlot_ = kNotFlying;
    std::vector<std::uint32_t> inside_;
};

}  // namespace game
