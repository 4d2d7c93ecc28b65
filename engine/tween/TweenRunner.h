#pragma once
// Tweens: a value moves from where it is to an end value over a duration, shaped by an ease.
// Reach the runner through world().tweens():
//
//   auto& tweens = world().tweens();
//   tweens.Move(coin.transform(), coin.transform().Position() + Vec3(0, 1, 0), 0.5f)
//       .SetEase(Ease::OutBack)
//       .OnComplete([&world = world(), &coin] { world.Destroy(coin); });
//   tweens.PunchScale(transform(), Vec3(0.2f), 0.3f);
//   tweens.MoveLocal(transform(), Vec3(0, 0.25f, 0), 1).SetRelative().SetLoops(-1, LoopType::Yoyo);
//   tweens.FadeTo(*this, [this] { return tint; }, [this](Color c) { tint = c; }, 0.0f, 0.4f);
//   tweens.To([this] { return volume; }, [this](float v) { volume = v; }, 0.0f, 1.0f).SetTarget(*this);
//
// A tween starts at its first update after creation, once its delay has run out: only then it
// reads its start value, so options set right after creation always apply.
// A tween may have a target object: the transform's game object, the owner of a colour, or
// whatever SetTarget names. Once the target is destroyed, the tween is dropped at its next
// update without touching the value or calling OnComplete.
// Tweens update in creation order. One created during an update (from a callback, say) first
// updates at the next advance. Callbacks may create and kill any tween, their own included;
// getters and setters may kill tweens but must not create them.
// A Tween handle must not outlive the world whose runner made it.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
class TweenRunner;

enum class LoopType {
    Restart,  // every cycle runs from the start value to the end value
    Yoyo,     // every second cycle runs back
};

enum class TweenUpdate {
    Frame,        // scaled frame time (default)
    PhysicsStep,  // the fixed physics step
    Unscaled,     // real frame time, ignoring the time scale (menus over a paused game)
};

// A handle to a tween; cheap to copy. Setters return the handle so options chain. Calls on a
// finished or killed tween do nothing.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count is the number of cycles in all (1 by default); -1 repeats forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetUpdate(TweenUpdate mode);
    // The end value is an offset added to the start value (for rotations: a turn applied after
    // the start rotation; for Euler tweens the angles are added as they are, so 360 spins once).
    Tween& SetRelative(bool relative = true);
    // Binds the tween's lifetime to target, which is also what TweenRunner::KillByTarget matches.
    Tween& SetTarget(const Object& target);
    // Called once, when the last cycle ends (or on Kill(true)).
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween. With complete, it first jumps to its final value and calls OnComplete.
    void Kill(bool complete = false);
    // Not yet finished, not killed, and its target still exists.
    bool IsActive() const;

private:
    friend class TweenRunner;
    Tween(TweenRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}

    TweenRunner* runner_ = nullptr;
    std::uint64_t id_ = 0;
};

class TweenRunner {
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Transform tweens; the transform's game object is the target ------------------------------
    Tween Move(Transform& transform, const Vec3& worldPosition, float duration);
    Tween MoveLocal(Transform& transform, const Vec3& localPosition, float duration);
    // Quaternion rotations take the shortest way round.
    Tween Rotate(Transform& transform, const Quat& worldRotation, float duration);
    Tween RotateLocal(Transform& transform, const Quat& localRotation, float duration);
    // Euler angles in degrees, interpolated per axis; each axis takes its shorter way round
    // unless the tween is relative.
    Tween RotateEuler(Transform& transform, const Vec3& worldDegrees, float duration);
    Tween RotateLocalEuler(Transform& transform, const Vec3& localDegrees, float duration);
    Tween Scale(Transform& transform, const Vec3& localScale, float duration);
    // Swings out by punch and back, vibrato times, ending where it started. elasticity (0..1)
    // scales the swings back past the start. These use the Linear ease unless told otherwise.
    Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                     float elasticity = 1);
    Tween PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                        float elasticity = 1);

    // Values reached through accessors: float, Vec2, Vec3 or Color ------------------------------
    // The getter is called once, when the tween starts; the setter at every update. These have
    // no target until SetTarget is called, so they run to the end unless killed.
    template <class T, class Getter, class Setter>
    Tween To(Getter&& getter, Setter&& setter, const std::type_identity_t<T>& end, float duration);
    template <class Getter, class Setter>
    Tween To(Getter&& getter, Setter&& setter, float end, float duration) {
        return To<float>(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
    }
    template <class Getter, class Setter>
    Tween To(Getter&& getter, Setter&& setter, const Vec2& end, float duration) {
        return To<Vec2>(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
    }
    template <class Getter, class Setter>
    Tween To(Getter&& getter, Setter&& setter, const Vec3& end, float duration) {
        return To<Vec3>(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
    }
    // From a given start value; nothing is read.
    template <class T, class Setter>
    Tween FromTo(Setter&& setter, const T& from, const std::type_identity_t<T>& to, float duration);

    // Colours of something owned by owner (a material, a sprite): the tween lives while owner does.
    template <class Getter, class Setter>
    Tween ColorTo(const Object& owner, Getter&& getter, Setter&& setter, const Color& end, float duration) {
        return To<Color>(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration)
            .SetTarget(owner);
    }
    // Only the alpha moves; the colour channels stay as they were at the start.
    template <class Getter, class Setter>
    Tween FadeTo(const Object& owner, Getter&& getter, Setter&& setter, float alpha, float duration);

    // Runner ------------------------------------------------------------------------------------
    // Kills every tween whose target is target (for transforms: their game object). Returns how
    // many were active.
    int KillByTarget(const Object& target, bool complete = false);
    int KillByTarget(const Transform& transform, bool complete = false);
    void KillAll(bool complete = false);
    int ActiveCount() const;

    // Called by the world ---------------------------------------------------------------------
    void AdvancePhysicsStep(float fixedDt);
    void AdvanceFrame(float dt, float unscaledDt);

private:
    friend class Tween;

    enum class Property : std::uint8_t {
        Accessor,
        Position,
        LocalPosition,
        Rotation,
        LocalRotation,
        Euler,
        LocalEuler,
        LocalScale,
    };
    enum class Shape : std::uint8_t { Lerp, Punch };

    // Every value is kept as four floats: float, Vec2 and Vec3 in the first lanes, colours as
    // r, g, b, a and quaternions as x, y, z, w.
    struct Entry {
        std::uint64_t id = 0;
        Transform* transform = nullptr;
        const Object* target = nullptr;
        std::weak_ptr<char> life;
        Vec4 from{0}, to{0};
        double elapsed = 0;  // since the start, after the delay
        float duration = 0;
        float delay = 0;
        float waited = 0;  // of the delay
        float elasticity = 1;
        int vibrato = 10;
        int loops = 1;
        Property property = Property::Accessor;
        Shape shape = Shape::Lerp;
        Ease ease = Ease::OutQuad;
        TweenUpdate update = TweenUpdate::Frame;
        LoopType loopType = LoopType::Restart;
        bool started = false;
        bool alive = true;
        bool relative = false;
        bool alphaOnly = false;
        bool fromGiven = false;
        std::function<Vec4()> get;
        std::function<void(const Vec4&)> set;
        std::function<void()> onComplete;
    };

    template <class T>
    static constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> ||
                                       std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;
    template <class T>
    static Vec4 Pack(const T& v);
    template <class T>
    static T Unpack(const Vec4& v);

    Tween AddTransform(Transform& transform, Property property, const Vec4& end, float duration);
    Tween AddAccessor(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& end,
                      float duration);
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    std::ptrdiff_t IndexOf(std::uint64_t id) const;
    static bool TargetGone(const Entry& e) { return e.target && e.life.expired(); }
    void Advance(bool physicsStep, float dt, float unscaledDt);
    // These take an index, not a reference: user code they call may grow the vector.
    void Update(size_t index, float dt);
    void Start(size_t index);
    void Apply(size_t index, float progress);
    void Finish(size_t index);
    void Kill(size_t index, bool complete);
    void MarkDead(Entry& e);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    size_t dead_ = 0;
    int depth_ = 0;  // advances running (compaction waits for 0)
};

// Templates ------------------------------------------------------------------------------------

template <class T>
Vec4 TweenRunner::Pack(const T& v) {
    if constexpr (std::is_same_v<T, float>)
        return Vec4(v, 0, 0, 0);
    else if constexpr (std::is_same_v<T, Vec2>)
        return Vec4(v, 0, 0);
    else if constexpr (std::is_same_v<T, Vec3>)
        return Vec4(v, 0);
    else
        return Vec4(v.r, v.g, v.b, v.a);
}

template <class T>
T TweenRunner::Unpack(const Vec4& v) {
    if constexpr (std::is_same_v<T, float>)
        return v.x;
    else if constexpr (std::is_same_v<T, Vec2>)
        return Vec2(v);
    else if constexpr (std::is_same_v<T, Vec3>)
        return Vec3(v);
    else
        return Color(v.x, v.y, v.z, v.w);
}

template <class T, class Getter, class Setter>
Tween TweenRunner::To(Getter&& getter, Setter&& setter, const std::type_identity_t<T>& end, float duration) {
    static_assert(kTweenable<T>, "tweened values are float, Vec2, Vec3 or Color");
    return AddAccessor([g = std::forward<Getter>(getter)]() -> Vec4 { return Pack<T>(static_cast<T>(g())); },
                       [s = std::forward<Setter>(setter)](const Vec4& v) { s(Unpack<T>(v)); }, Pack<T>(end),
                       duration);
}

template <class T, class Setter>
Tween TweenRunner::FromTo(Setter&& setter, const T& from, const std::type_identity_t<T>& to, float duration) {
    static_assert(kTweenable<T>, "tweened values are float, Vec2, Vec3 or Color");
    Tween tween = AddAccessor(
        nullptr, [s = std::forward<Setter>(setter)](const Vec4& v) { s(Unpack<T>(v)); }, Pack<T>(to),
        duration);
    Entry& e = entries_.back();
    e.from = Pack<T>(from);
    e.fromGiven = true;
    return tween;
}

template <class Getter, class Setter>
Tween TweenRunner::FadeTo(const Object& owner, Getter&& getter, Setter&& setter, float alpha,
                          float duration) {
    Tween tween = ColorTo(owner, std::forward<Getter>(getter), std::forward<Setter>(setter),
                          Color(0, 0, 0, alpha), duration);
    entries_.back().alphaOnly = true;
    return tween;
}

}  // namespace engine
