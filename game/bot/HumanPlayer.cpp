#include "game/bot/HumanPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::bot {

namespace {

// Where the figures come from:
// - Reaction: a simple visual reaction time of young adults is about 0.19-0.25 s (Welford,
//   "Reaction Times", 1980; Jain et al. 2015 measure 0.25 s on average); a choice between two
//   answers adds about 0.1-0.15 s for its one bit (Hick 1952, Hyman 1953). Casual takes the
//   simple time (0.25 s), skilled a trained player's near its floor (0.20 s), novice a two-way
//   choice (0.35 s); spreads are the usual quarter of the mean. Answers faster than about
//   0.1 s are anticipations rather than reactions (Luce, "Response Times", 1986), hence the floors.
// - Finger speed: pointing obeys Fitts' law, MT = a + b log2(D/W + 1), with b about 0.1-0.2 s
//   per bit for a finger on a touch screen (MacKenzie 1992; Bi, Li and Zhai 2013). Half a
//   screen to a lane a tenth of a screen wide is about 3.5 bits: 0.45-0.8 s, a mean speed of
//   0.6-1.1 screen widths per second, and the peak of a smooth reach is about 1.9 times its
//   mean (Flash and Hogan 1985, minimum jerk): 1.0 / 1.5 / 2.2 widths per second.
// - Aim: a fast aimed move ends with a spread that grows with its length, about 5-10 % of it
//   (Schmidt, Zelaznik, Hawkins, Frank and Quinn 1979, impulse variability); a person puts it
//   right with a further, shorter move (Meyer et al. 1988): 8 % for casual, 12 % and 5 % for
//   the others. (Touch precision itself, about 2 mm (Holz and Baudisch 2010), is far below the
//   size of every button here.)
// - Look-ahead: drivers' gaze leads their steering by about 1 s and plans up to 2 s ahead
//   (Land and Lee 1994; Land 2006): 1.2 / 1.8 / 2.6 s, which at the runner's pace of about
//   10 m/s is 12 / 18 / 26 m and at a battle squad's 5 units a second half of that.
// - Reading a sign: one fixation of 0.2-0.25 s recognises a familiar picture (Rayner 1998);
//   0.22 s for skilled, 0.3 s for casual, 0.45 s for a novice who looks twice.
// - Hesitation: no study gives a rate for a casual game; ours is a design figure: a novice holds
//   back one decision in ten, casual one in twenty, skilled one in fifty.
constexpr HumanTraits kTraits[] = {
    // mean   spread  min    speed  aim    ahead  sign   hesitate  for
    {0.35f, 0.09f, 0.18f, 1.0f, 0.12f, 1.2f, 0.45f, 0.10f, 0.40f},  // novice
    {0.25f, 0.06f, 0.15f, 1.5f, 0.08f, 1.8f, 0.30f, 0.05f, 0.30f},  // casual
    {0.20f, 0.04f, 0.12f, 2.2f, 0.05f, 2.6f, 0.22f, 0.02f, 0.20f},  // skilled
};

// A panel at least this opaque hides what lies behind it.
constexpr float kOpaqueEnough = 0.5f;

// Keeps the human's draws apart from the game's, which start from the same seed.
constexpr std::uint64_t kHumanStream = 0x48756D616E506C61ull;

}  // namespace

std::optional<HumanSkill> ParseHumanSkill(std::string_view text) {
    if (text == "novice") return HumanSkill::Novice;
    if (text == "casual") return HumanSkill::Casual;
    if (text == "skilled") return HumanSkill::Skilled;
    return std::nullopt;
}

const char* HumanSkillName(HumanSkill skill) {
    switch (skill) {
        case HumanSkill::Novice:
            return "novice";
        case HumanSkill::Skilled:
            return "skilled";
        case HumanSkill::Casual:
            break;
    }
    return "casual";
}

const HumanTraits& TraitsOf(HumanSkill skill) {
    return kTraits[static_cast<int>(skill)];
}

float LookAheadAt(const HumanTraits& traits, float speed) {
    return traits.previewSeconds * std::fabs(speed);
}

HumanPlayer::HumanPlayer(HumanSkill skill, std::uint64_t runSeed)
    : skill_(skill), random_(runSeed ^ kHumanStream) {}

void HumanPlayer::Look(engine::World& world) {
    camera_ = engine::Camera::Main(world);
    screen_ = {static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight())};
    panels_.clear();
    // Pictures the eye cannot see through; text and invisible press catchers hide nothing.
    for (const engine::Image* image : world.FindAll<engine::Image>())
        if (image->enabled() && image->EffectiveAlpha() >= kOpaqueEnough)
            panels_.push_back(engine::ScreenRectOf(image->gameObject()));
}

bool HumanPlayer::Sees(const engine::Vec3& point) const {
    if (!camera_) return false;
    const engine::Vec3 screen = camera_->WorldToScreenPoint(point);
    if (screen.z <= camera_->nearClipPlane || screen.z > camera_->farClipPlane) return false;
    if (screen.x < 0 || screen.x > screen_.x || screen.y < 0 || screen.y > screen_.y) return false;
    const engine::Vec2 at(screen.x, screen.y);
    return std::none_of(panels_.begin(), panels_.end(),
                        [&](const engine::UiRect& panel) { return panel.Contains(at); });
}

// Box-Muller from two uniform draws: the same numbers on every platform for a seed.
float HumanPlayer::Gaussian() {
    const float u = std::max(random_.Value(), 1e-6f);
    const float v = random_.Value();
    return std::sqrt(-2 * std::log(u)) * std::cos(6.2831853f * v);
}

float HumanPlayer::DrawDelay() {
    const HumanTraits& t = Traits();
    float delay = std::max(t.reactionMin, t.reactionMean + t.reactionSpread * Gaussian());
    if (random_.Chance(t.hesitationChance)) delay += t.hesitationSeconds;
    return delay;
}

float HumanPlayer::DrawAimError(float length) {
    return Traits().aimError * std::fabs(length) * Gaussian();
}

engine::Vec2 HumanPlayer::FingerToward(engine::Vec2 from, engine::Vec2 to, float seconds,
                                       float screenWidth) const {
    const engine::Vec2 gap = to - from;
    const float distance = glm::length(gap);
    const float reach = Traits().fingerSpeed * screenWidth * std::max(0.0f, seconds);
    if (distance <= reach || distance <= 0) return to;
    return from + gap * (reach / distance);
}

}  // namespace game::bot
