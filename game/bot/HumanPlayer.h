#pragma once
// The human-like player: the bot's play, limited to what a person's eyes and hand allow, so a
// run says how hard a level is for a person rather than whether a machine can beat it.
//
//   eyes    only what is on screen counts: in front of the camera, inside the screen, not under
//           an interface element, and no farther ahead than the player plans
//   mind    a changed choice is acted on only after a reaction time drawn for that decision,
//           and now and then after a hesitation on top; a sign is read only once it has been
//           shown for a moment
//   hand    the finger moves at most at a human speed and ends a move a little off its aim,
//           put right by a further move a reaction time later
//
// Every draw comes from a generator seeded with the run's seed, apart from the game's own, so a
// seed replays a run exactly and the human's draws leave the game's random sequence alone.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game::bot {

enum class HumanSkill { Novice, Casual, Skilled };

std::optional<HumanSkill> ParseHumanSkill(std::string_view text);
const char* HumanSkillName(HumanSkill skill);

// What a player of one skill can do. Times in seconds, distances on screen in screen widths.
struct HumanTraits {
    float reactionMean;       // from a change coming into view to the finger acting on it
    float reactionSpread;     // standard deviation of that time, drawn per decision
    float reactionMin;        // no draw is faster
    float fingerSpeed;        // screen widths per second, at most
    float aimError;           // standard deviation of where a move ends, as a share of its length
    float previewSeconds;     // how far ahead a player plans, as time to get there
    float signReadSeconds;    // a sign must be on screen this long before it is read
    float hesitationChance;   // of a decision being held back
    float hesitationSeconds;  // for this much longer
};

const HumanTraits& TraitsOf(HumanSkill skill);

// The distance a player of these traits plans ahead when moving at `speed` (units per second).
float LookAheadAt(const HumanTraits& traits, float speed);

// The runner's usual pace, metres per second: what the runner's look-ahead is planned at.
inline constexpr float kRunnerPace = 10;

class HumanPlayer {
public:
    HumanPlayer(HumanSkill skill, std::uint64_t runSeed);

    HumanSkill Skill() const { return skill_; }
    const HumanTraits& Traits() const { return TraitsOf(skill_); }

    // Takes in the frame: the camera and the interface panels that cover the screen. Called
    // once a frame before Sees.
    void Look(engine::World& world);
    // Whether a world point is on screen for the player as last looked: in front of the main
    // camera, inside the screen and not under a panel of the interface one can see.
    bool Sees(const engine::Vec3& point) const;

    // One decision's delay: a reaction time, now and then with a hesitation on top.
    float DrawDelay();
    // How far a move of this length ends off its aim (same unit as the length).
    float DrawAimError(float length);

    // The finger's next position on its way to `to`, no faster than the player's hand.
    engine::Vec2 FingerToward(engine::Vec2 from, engine::Vec2 to, float seconds, float screenWidth) const;

private:
    float Gaussian();

    HumanSkill skill_;
    engine::Random random_;
    // As last looked.
    const engine::Camera* camera_ = nullptr;
    engine::Vec2 screen_{0, 0};
    std::vector<engine::UiRect> panels_;
};

// A choice acted on a delay after it was made: each change of what the player would choose,
// seen now, is queued with a delay drawn for it; the choice acted on is the newest one whose
// delay has passed, so decisions are taken in the order they were made.
template <class Choice>
class DelayedChoice {
public:
    explicit DelayedChoice(Choice initial) : acted_(initial), seen_(initial) {}

    // `seen`: the choice the scene calls for at `now` (seconds of real time); `aimed` is what
    // the hand will really do with it (the same, or off by an aim error).
    template <class Aim>
    Choice Update(double now, const Choice& seen, HumanPlayer& player, Aim aimed) {
        if (!(seen == seen_)) {
            seen_ = seen;
            pending_.push_back({now + player.DrawDelay(), aimed(seen)});
        }
        while (!pending_.empty() && pending_.front().due <= now) {
            acted_ = pending_.front().choice;
            pending_.pop_front();
        }
        return acted_;
    }
    Choice Update(double now, const Choice& seen, HumanPlayer& player) {
        return Update(now, seen, player, [](const Choice& c) { return c; });
    }
    // Takes the same choice again (a correction once the last take missed), a delay from now.
    template <class Aim>
    void Retake(double now, const Choice& seen, HumanPlayer& player, Aim aimed) {
        pending_.push_back({now + player.DrawDelay(), aimed(seen)});
    }
    const Choice& Acted() const { return acted_; }
    bool Waiting() const { return !pending_.empty(); }

private:
    struct Pending {
        double due;
        Choice choice;
    };
    std::deque<Pending> pending_;
    Choice acted_;
    Choice seen_;
};

// How long something has been in view: a sign is read once it has been shown long enough.
class SightTimer {
public:
    // Called every frame with whether the thing is shown; true once it has been for `seconds`.
    bool Shown(double now, bool visible, float seconds) {
        if (!visible) {
            since_.reset();
            return false;
        }
        if (!since_) since_ = now;
        return now - *since_ >= seconds;
    }

private:
    std::optional<double> since_;
};

}  // namespace game::bot
