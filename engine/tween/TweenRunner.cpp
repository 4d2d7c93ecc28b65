/*
 * Runs tweens kept in one list sorted by id, while a Tween handle holds just the runner and an id
 * that it looks up on every call. A tween waits out its delay, reads its starting value in Start
 * on its first real step, then has an eased value written by Apply until Finish lands it and calls
 * its callback. Killed and finished tweens are only marked dead; Advance sweeps them later, so
 * indexes hold during a pass. Getters, setters and callbacks are user code that may add or kill
 * tweens, so entries are looked up again after such calls.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

ZUVO_ENUM(LoopType, "Restart", "Yoyo");
ZUVO_ENUM(TweenUpdate, "Frame", "PhysicsStep", "Unscaled");

namespace {

// Dead entries are swept once there are this many, or once they are half the list.
constexpr size_t kCompactAfter = 64;

// Lets rotations share the Vec4 start and end fields with the other properties.
Vec4 PackQuat(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

// Filled by member name, because the constructor takes w first and the packed form has it last.
Quat UnpackQuat(const Vec4& v) {
    Quat q;
    q.x = v.x;
    q.y = v.y;
    q.z = v.z;
    q.w = v.w;
    return q;
}

// Result lies in -180..180: 350 becomes -10 and -270 becomes 90. Exactly 180 or -180 keeps its
// sign.
float WrapDegrees180(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Out to +1 and back through zero, vibrato half-swings under a linearly shrinking envelope.
float PunchCurve(float t, int vibrato, float elasticity) {
    // A vibrato below 1 counts as one half-swing. With vibrato 2 and elasticity 0.5, t = 0.25
    // gives 0.75 and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125.
    float s = std::sin(t * std::numbers::pi_v<float> * static_cast<float>(std::max(vibrato, 1)));
    if (s < 0) s *= elasticity;
    return s * (1 - t);
}

}  // namespace

// Tween handle ----------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    // Like the other setters, does nothing once the tween is dead, and returns the handle for
    // chaining.
    if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Read only until the tween starts; a later change has no effect.
    if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* e = runner_ ? runner_->Find(id_) : nullptr) {
        // Any negative count means endless, and 0 counts as one play.
        e->loops = count < 0 ? -1 : std::max(count, 1);
        e->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate mode) {
    if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->update = mode;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Start folds this into the end value, so it must be set before the first step.
    if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (auto* e = runner_ ? runner_->Find(id_) : nullptr) {
        // KillByTarget matches on this pointer, so a transform tween given another target is no
        // longer found under its game object.
        e->target = &target;
        e->life = target.Token();
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!runner_) return;
    // A dead tween has index -1, so killing twice is harmless to the count and the callback.
    const std::ptrdiff_t i = runner_->IndexOf(id_);
    if (i >= 0) runner_->Kill(static_cast<size_t>(i), complete);
}

bool Tween::IsActive() const {
    const auto* e = runner_ ? std::as_const(*runner_).Find(id_) : nullptr;
    // A tween whose target is gone may still be in the list, waiting for the next pass to drop it.
    return e && !TweenRunner::TargetGone(*e);
}

// Creation --------------------------------------------------------------------------------------

Tween TweenRunner::AddTransform(Transform& transform, Property property, const Vec4& end, float duration) {
    Entry& e = entries_.emplace_back();
    e.id = nextId_++;
    e.transform = &transform;
    // The target is the game object, not the transform, which is why KillByTarget for a transform
    // forwards to its game object.
    e.target = &transform.gameObject();
    e.life = transform.gameObject().Token();
    e.property = property;
    // Kept as given until Start, which makes relative ends absolute and picks the near way round
    // for Euler angles.
    e.to = end;
    // Zero is allowed: such a tween jumps to its end on its first step after the delay.
    e.duration = std::max(0.0f, duration);
    return Tween(this, e.id);
}

Tween TweenRunner::AddAccessor(std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                               const Vec4& end, float duration) {
    Entry& e = entries_.emplace_back();
    e.id = nextId_++;
    // Not called here but when the tween starts, so changes made during the delay are picked up.
    e.get = std::move(get);
    e.set = std::move(set);
    e.to = end;
    e.duration = std::max(0.0f, duration);
    return Tween(this, e.id);
}

Tween TweenRunner::Move(Transform& transform, const Vec3& worldPosition, float duration) {
    return AddTransform(transform, Property::Position, Vec4(worldPosition, 0), duration);
}

Tween TweenRunner::MoveLocal(Transform& transform, const Vec3& localPosition, float duration) {
    return AddTransform(transform, Property::LocalPosition, Vec4(localPosition, 0), duration);
}

Tween TweenRunner::Rotate(Transform& transform, const Quat& worldRotation, float duration) {
    return AddTransform(transform, Property::Rotation, PackQuat(worldRotation), duration);
}

Tween TweenRunner::RotateLocal(Transform& transform, const Quat& localRotation, float duration) {
    return AddTransform(transform, Property::LocalRotation, PackQuat(localRotation), duration);
}

Tween TweenRunner::RotateEuler(Transform& transform, const Vec3& worldDegrees, float duration) {
    // An absolute turn goes at most 180 degrees per axis; a relative one is kept whole, so 720
    // spins twice.
    return AddTransform(transform, Property::Euler, Vec4(worldDegrees, 0), duration);
}

Tween TweenRunner::RotateLocalEuler(Transform& transform, const Vec3& localDegrees, float duration) {
    return AddTransform(transform, Property::LocalEuler, Vec4(localDegrees, 0), duration);
}

Tween TweenRunner::Scale(Transform& transform, const Vec3& localScale, float duration) {
    return AddTransform(transform, Property::LocalScale, Vec4(localScale, 0), duration);
}

Tween TweenRunner::PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato,
                              float elasticity) {
    Tween tween = AddTransform(transform, Property::LocalScale, Vec4(punch, 0), duration);
    // The entry AddTransform has just appended.
    Entry& e = entries_.back();
    e.shape = Shape::Punch;
    // PunchCurve shapes the motion itself and needs the plain time fraction.
    e.ease = Ease::Linear;
    e.vibrato = vibrato;
    e.elasticity = Clamp01(elasticity);
    return tween;
}

Tween TweenRunner::PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato,
                                 float elasticity) {
    Tween tween = AddTransform(transform, Property::LocalPosition, Vec4(punch, 0), duration);
    Entry& e = entries_.back();
    e.shape = Shape::Punch;
    e.ease = Ease::Linear;
    e.vibrato = vibrato;
    e.elasticity = Clamp01(elasticity);
    return tween;
}

// Lookup ----------------------------------------------------------------------------------------

std::ptrdiff_t TweenRunner::IndexOf(std::uint64_t id) const {
    // Ids grow with creation and compaction keeps the order, so the list stays sorted by id.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    // Dead entries stay in the list until a sweep, so a matching id alone is not enough.
    if (it == entries_.end() || it->id != id || !it->alive) return -1;
    return it - entries_.begin();
}

TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) {
    const std::ptrdiff_t i = IndexOf(id);
    // For use at once: a sweep moves entries.
    return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)];
}

const TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) const {
    const std::ptrdiff_t i = IndexOf(id);
    return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)];
}

// Killing ---------------------------------------------------------------------------------------

void TweenRunner::MarkDead(Entry& e) {
    // Counting each entry once keeps dead_ equal to the number of dead entries in the list.
    if (!e.alive) return;
    e.alive = false;
    ++dead_;
}

void TweenRunner::Kill(size_t index, bool complete) {
    Entry& e = entries_[index];
    if (!e.alive) return;
    // Without completion the value stays where it is and onComplete is not called.
    if (!complete || TargetGone(e)) {
        MarkDead(e);
        return;
    }
    // A waiting tween has no starting value and an unresolved end, so Start must run before
    // Finish; the rest of the delay is skipped.
    if (!e.started) {
        Start(index);
        // The getter run by Start may have killed this tween.
        if (!entries_[index].alive) return;
    }
    Finish(index);
}

int TweenRunner::KillByTarget(const Object& target, bool complete) {
    int killed = 0;
    // Callbacks of completed tweens may add more; those are not part of this call.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        if (!e.alive || e.target != &target) continue;
        // Counted before Kill marks it; tweens whose target is gone are dropped without counting.
        if (!TargetGone(e)) ++killed;
        Kill(i, complete);
    }
    return killed;
}

int TweenRunner::KillByTarget(const Transform& transform, bool complete) {
    return KillByTarget(transform.gameObject(), complete);
}

void TweenRunner::KillAll(bool complete) {
    // Tweens added by completion callbacks lie past n and survive.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) Kill(i, complete);
}

int TweenRunner::ActiveCount() const {
    int count = 0;
    for (const Entry& e : entries_)
        if (e.alive && !TargetGone(e)) ++count;
    return count;
}

// Updating --------------------------------------------------------------------------------------

void TweenRunner::AdvancePhysicsStep(float fixedDt) {
    // Unscaled tweens are skipped in this pass, so the second step length goes unused.
    Advance(true, fixedDt, fixedDt);
}

void TweenRunner::AdvanceFrame(float dt, float unscaledDt) {
    Advance(false, dt, unscaledDt);
}

void TweenRunner::Advance(bool physicsStep, float dt, float unscaledDt) {
    // User code may advance the runner again from inside a pass. Only the outermost pass may
    // sweep, since the outer loops still walk by index.
    ++depth_;
    // Tweens added during the pass wait for the next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        // The frame pass takes both Frame and Unscaled tweens, the physics pass only PhysicsStep
        // ones.
        if (!e.alive || (e.update == TweenUpdate::PhysicsStep) != physicsStep) continue;
        if (TargetGone(e)) {
            MarkDead(e);
            continue;
        }
        Update(i, e.update == TweenUpdate::Unscaled ? unscaledDt : dt);
    }
    --depth_;
    // 5 dead of 10 are swept, and 64 of 1000, but not 30 of 100.
    if (depth_ == 0 && dead_ > 0 && (dead_ >= kCompactAfter || dead_ * 2 >= entries_.size())) Compact();
}

void TweenRunner::Update(size_t index, float dt) {
    Entry* e = &entries_[index];
    double step = dt;
    if (!e->started) {
        // With a delay of 0.5, 0.48 waited and a dt of 0.05, the tween starts now and its first
        // step is 0.03.
        if (e->waited + dt < e->delay) {
            e->waited += dt;
            return;
        }
        // Time left over from the delay counts towards the tween.
        step = static_cast<double>(e->waited) + dt - e->delay;
        Start(index);
        e = &entries_[index];
        if (!e->alive) return;
    }
    e->elapsed += step;
    const double d = e->duration;
    // The clock runs over all loops together: 3 loops of 2 seconds finish at 6. A zero duration
    // finishes even an endless tween, and keeps the divisions below away from zero.
    if (d <= 0 || (e->loops > 0 && e->elapsed >= d * e->loops)) {
        Finish(index);
        return;
    }
    double cycle = std::floor(e->elapsed / d);
    if (e->loops < 0 && cycle >= 2) {
        // Endless tweens keep their clock small, keeping the yoyo phase.
        const double whole = 2 * std::floor(cycle / 2);
        e->elapsed -= whole * d;
        cycle -= whole;
    }
    // For an endless tween of duration 1 at 5.25, the clock drops to 1.25 and cycle to 1, so t is
    // 0.25, or 0.75 with Yoyo.
    float t = static_cast<float>((e->elapsed - cycle * d) / d);
    // Time is turned round before easing, so the way back retraces the same curve.
    if (e->loopType == LoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1) t = 1 - t;
    Apply(index, Evaluate(e->ease, t));
}

void TweenRunner::Start(size_t index) {
    Entry* e = &entries_[index];
    // Set before the getter runs, so a completing Kill from inside it does not start the tween
    // again.
    e->started = true;
    Transform* tr = e->transform;
    switch (e->property) {
        case Property::Accessor:
            // A start value given beforehand is kept.
            if (!e->fromGiven && e->get) {
                const Vec4 v = e->get();
                e = &entries_[index];
                e->from = v;
            }
            break;
        case Property::Position:
            e->from = Vec4(tr->Position(), 0);
            break;
        case Property::LocalPosition:
            e->from = Vec4(tr->LocalPosition(), 0);
            break;
        case Property::Rotation:
            e->from = PackQuat(tr->Rotation());
            break;
        case Property::LocalRotation:
            e->from = PackQuat(tr->LocalRotation());
            break;
        case Property::Euler:
            e->from = Vec4(tr->EulerAngles(), 0);
            break;
        case Property::LocalEuler:
            e->from = Vec4(tr->LocalEulerAngles(), 0);
            break;
        case Property::LocalScale:
            e->from = Vec4(tr->LocalScale(), 0);
            break;
    }
    if (e->shape == Shape::Punch) return;  // the punch is an offset already
    // The order of cases matters. Alpha-only tweens take the first three components from the
    // start, so only w moves. A relative rotation is multiplied on the right, turning about the
    // object's own axes. Relative Euler ends are added before the wrapping case can shorten them.
    // Otherwise going from 350 to 10 ends at 370, a turn of 20 rather than -340.
    const bool isRotation = e->property == Property::Rotation || e->property == Property::LocalRotation;
    const bool isEuler = e->property == Property::Euler || e->property == Property::LocalEuler;
    if (e->alphaOnly)
        e->to = Vec4(Vec3(e->from), e->to.w + (e->relative ? e->from.w : 0));
    else if (isRotation && e->relative)
        e->to = PackQuat(UnpackQuat(e->from) * UnpackQuat(e->to));
    else if (e->relative)
        e->to += e->from;
    else if (isEuler)
        for (int k = 0; k < 3; ++k) e->to[k] = e->from[k] + WrapDegrees180(e->to[k] - e->from[k]);
}

void TweenRunner::Apply(size_t index, float p) {
    const Entry& e = entries_[index];
    if (e.property == Property::Rotation || e.property == Property::LocalRotation) {
        // slerp takes the shorter arc, so a 270 degree turn shows as 90 the other way; Euler
        // tweens can go further.
        const Quat q = glm::slerp(UnpackQuat(e.from), UnpackQuat(e.to), p);
        if (e.property == Property::Rotation)
            e.transform->SetRotation(q);
        else
            e.transform->SetLocalRotation(q);
        return;
    }
    // For a punch, p is time and e.to the offset at full swing. Otherwise p may leave 0..1: at
    // 1.1, going from 0 to 10 gives 11.
    const Vec4 v = e.shape == Shape::Punch ? e.from + e.to * PunchCurve(p, e.vibrato, e.elasticity)
                                           : e.from + (e.to - e.from) * p;
    switch (e.property) {
        case Property::Accessor:
            if (e.set) e.set(v);
            break;
        case Property::Position:
            e.transform->SetPosition(Vec3(v));
            break;
        case Property::LocalPosition:
            e.transform->SetLocalPosition(Vec3(v));
            break;
        case Property::Euler:
            e.transform->SetEulerAngles(Vec3(v));
            break;
        case Property::LocalEuler:
            e.transform->SetLocalEulerAngles(Vec3(v));
            break;
        case Property::LocalScale:
            e.transform->SetLocalScale(Vec3(v));
            break;
        case Property::Rotation:
        case Property::LocalRotation:
            break;
    }
}

void TweenRunner::Finish(size_t index) {
    Entry& e = entries_[index];
    // Dead before user code runs, so a Kill from the setter or the callback is a no-op.
    MarkDead(e);
    // An even number of yoyo plays ends where it began: 2 loops land on the start, 3 on the end.
    const bool endsAtStart = e.loopType == LoopType::Yoyo && e.loops > 0 && e.loops % 2 == 0;
    // Skips the easing, so the last value does not depend on the curve or the step size.
    Apply(index, endsAtStart || e.shape == Shape::Punch ? 0.0f : 1.0f);
    // Moved out first, so the function being run does not live in a list that it may change.
    std::function<void()> callback = std::move(entries_[index].onComplete);
    entries_[index].onComplete = nullptr;
    if (callback) callback();
}

void TweenRunner::Compact() {
    // Keeps the order that IndexOf's binary search needs. Indexes change, but handles still work
    // as they go by id.
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    dead_ = 0;
}

}  // namespace engine
