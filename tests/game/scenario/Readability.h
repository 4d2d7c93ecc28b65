#pragma once
// What a player must be able to read while a level plays, judged on every frame from the main
// camera and the interface layout alone (nothing is drawn): the squad of a battle stays in the
// area the HUD leaves free, each obstacle is on screen well before it is met, the duel's two
// fighters are whole in the picture, every number label grows to a readable size, and no two
// interface texts cover each other. The runner's own framing is judged by the course test.

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text3D.h"
#include "game/level/DuelController.h"
#include "game/level/GameManagerHelper.h"
#include "game/level/LevelManagerSimple.h"
#include "game/shell/FpsDisplay.h"
#include "game/player/ZuvoPlayerController.h"
#include "game/stackbattle/ObjectManager.h"

namespace test {

// The free part of the screen, in viewport units: the counters, pause button and keys take the
// top 260 of 1920 reference pixels; the bottom tenth is kept for the thumb and the hints.
constexpr float kSafeLeft = 0.04f, kSafeRight = 0.96f;
constexpr float kSafeBottom = 0.10f, kSafeTop = 1.0f - 260.0f / 1920.0f;
// An obstacle must be on screen this long before the runner or the squad meets it.
constexpr double kObstacleLead = 1.5;
// Met: its origin comes this close, across the ground.
constexpr float kContactReach = 2.0f;
constexpr float kLabelMinPixels = 40;
// Ink overlapping by less than this, either way, is two texts touching, not covering.
constexpr float kOverlapPixels = 4;

class ReadabilityWatch {
public:
    // The checks, as the first word of each fault.
    static constexpr const char* kSquad = "squad";
    static constexpr const char* kObstacle = "obstacle";
    static constexpr const char* kDuel = "duel";
    static constexpr const char* kLabel = "label";
    static constexpr const char* kTexts = "texts";

    struct Span {
        double from = 0, to = 0;
        int frames = 0;
    };

    explicit ReadabilityWatch(engine::World& world) : world_(world) {
        if (auto* level = world.FindFirst<game::LevelManagerSimple>(true)) FindObstacles_(level->gameObject());
    }

    void Frame() {
        const engine::Camera* camera = engine::Camera::Main(world_);
        if (!camera) return;
        camera_ = camera;
        now_ = world_.time().GameTime();
        if (!started_) start_ = now_, started_ = true;
        const engine::Transform* subject = Subject_();
        if (subject) Squad_(*subject);
        Obstacles_(subject);
        Duel_();
        Labels_();
        Texts_();
    }

    // The faults, by check and what was seen; the labels never read at their largest among them.
    std::map<std::string, Span> Faults() const {
        std::map<std::string, Span> all = faults_;
        for (const auto& [name, seen] : labels_)
            if (seen.largest < kLabelMinPixels) {
                std::ostringstream what;
                what << kLabel << ": " << name << " \"" << seen.text << "\" is at most " << int(seen.largest)
                     << " px high";
                all[what.str()] = seen.span;
            }
        return all;
    }

private:
    struct Obstacle {
        std::string name;
        const engine::Transform* at;
        double inViewSince = -1;
        bool met = false;
    };
    struct Label {
        std::string text;
        float largest = 0;
        Span span;
    };

    static std::string Kind_(const std::string& name) {
        std::string kind = name;
        while (!kind.empty() && std::isdigit(static_cast<unsigned char>(kind.back()))) kind.pop_back();
        return kind;
    }
    // An object by its kind and its parent's, the same for every copy of it.
    static std::string Named_(const engine::GameObject& object) {
        const engine::Transform* parent = object.transform().Parent();
        return parent ? Kind_(parent->gameObject().Name()) + "/" + Kind_(object.Name()) : Kind_(object.Name());
    }
    static bool HasDigit_(const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    }

    void Fault_(const std::string& what) {
        auto [it, fresh] = faults_.try_emplace(what, Span{now_, now_, 0});
        it->second.to = now_;
        ++it->second.frames;
    }

    // Obstacles stand in the course's item lists; pickups and scenery are not obstacles.
    void FindObstacles_(const engine::GameObject& object) {
        static const std::set<std::string> kLists = {"Mechanics", "Items", "Obstacles"};
        static const std::set<std::string> kKinds = {"Door", "Hazard", "KnockPost", "Bumper", "Gate",
                                                     "Block", "Wall", "Post", "Rivals"};
        for (const auto& child : object.Children()) {
            if (kLists.count(object.Name()) && kKinds.count(Kind_(child->Name())))
                obstacles_.push_back({child->Name(), &child->transform()});
            FindObstacles_(*child);
        }
    }

    // The battle's squad while it marches; the runner's course is judged by the course test.
    const engine::Transform* Subject_() const {
        if (auto* runner = world_.FindFirst<game::ZuvoPlayerController>()) {
            const bool running = runner->splineFollower && runner->splineFollower->follow;
            return running ? &runner->transform() : nullptr;
        }
        auto* status = world_.FindFirst<game::GameManagerHelper>();
        game::ObjectManager* registry = game::ObjectManager::Instance();
        engine::GameObject* squad = registry ? registry->PlayerParent() : nullptr;
        return status && status->ExecuteGame() && squad ? &squad->transform() : nullptr;
    }

    bool InFront_(const engine::Vec3& v) const { return v.z > camera_->nearClipPlane; }

    void Squad_(const engine::Transform& subject) {
        if (world_.FindFirst<game::ZuvoPlayerController>()) return;
        const engine::Vec3 feet = subject.Position();
        for (const engine::Vec3& point : {feet + engine::Vec3(0, 0.1f, 0), feet + engine::Vec3(0, 1.8f, 0)}) {
            const engine::Vec3 v = camera_->WorldToViewportPoint(point);
            if (!InFront_(v)) Fault_(std::string(kSquad) + ": behind the camera");
            if (v.x < kSafeLeft || v.x > kSafeRight) Fault_(std::string(kSquad) + ": off the side");
            if (v.y < kSafeBottom) Fault_(std::string(kSquad) + ": in the bottom band");
            if (v.y > kSafeTop) Fault_(std::string(kSquad) + ": under the HUD");
        }
    }

    void Obstacles_(const engine::Transform* subject) {
        for (Obstacle& o : obstacles_) {
            if (o.met || !o.at->gameObject().ActiveInHierarchy()) continue;
            const engine::Vec3 v = camera_->WorldToViewportPoint(o.at->Position() + engine::Vec3(0, 0.8f, 0));
            const bool inView = InFront_(v) && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= kSafeTop;
            if (!inView)
                o.inViewSince = -1;
            else if (o.inViewSince < 0)
                o.inViewSince = now_;
            if (!subject) continue;
            const engine::Vec3 gap = o.at->Position() - subject->Position();
            if (gap.x * gap.x + gap.z * gap.z > kContactReach * kContactReach) continue;
            o.met = true;
            const double lead = o.inViewSince < 0 ? 0 : now_ - o.inViewSince;
            // Met so soon after the start that no lead was possible.
            if (lead >= kObstacleLead || now_ - start_ < kObstacleLead) continue;
            std::ostringstream what;
            what << kObstacle << ": " << o.name << " came into view " << (lead > 0 ? "only " : "not at all ")
                 << (lead > 0 ? std::to_string(lead).substr(0, 4) + " s " : "") << "before it was met";
            Fault_(what.str());
        }
    }

    void Duel_() {
        auto* duel = world_.FindFirst<game::DuelController>();
        if (!duel) return;
        const game::DuelPhase phase = duel->Phase();
        if (phase == game::DuelPhase::Idle || phase == game::DuelPhase::Finished) return;
        auto* runner = world_.FindFirst<game::ZuvoPlayerController>();
        const std::pair<const char*, engine::GameObject*> fighters[] = {
            {"the runner", runner ? &runner->gameObject() : nullptr}, {"the opponent", duel->opponent.Get()}};
        for (const auto& [who, fighter] : fighters) {
            if (!fighter) continue;
            const engine::Transform& t = fighter->transform();
            const float height = 1.8f * t.LossyScale().y;
            for (const engine::Vec3& point : {t.Position() + engine::Vec3(0, 0.05f, 0),
                                              t.Position() + engine::Vec3(0, height, 0)}) {
                const engine::Vec3 v = camera_->WorldToViewportPoint(point);
                if (!InFront_(v) || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1)
                    Fault_(std::string(kDuel) + ": " + who + " is cut by the frame");
            }
        }
    }

    // Each number label's largest height on screen over the run.
    void Labels_() {
        const float screenHeight = static_cast<float>(world_.ScreenHeight());
        auto note = [&](const engine::GameObject& object, const std::string& text, float pixels) {
            Label& seen = labels_[Named_(object)];
            if (seen.span.frames == 0) seen.span.from = now_;
            seen.span.to = now_;
            ++seen.span.frames;
            if (pixels > seen.largest) seen.text = text;
            seen.largest = std::max(seen.largest, pixels);
        };
        for (const engine::Text3D* label : world_.FindAll<engine::Text3D>()) {
            if (!label->enabled() || label->color.a < 0.1f || !HasDigit_(label->text)) continue;
            const engine::Transform& t = label->transform();
            const engine::Vec3 at = camera_->WorldToViewportPoint(t.Position());
            if (!InFront_(at) || at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1) continue;
            const float size = label->fontSize * t.LossyScale().y;
            const engine::Vec3 top = camera_->WorldToViewportPoint(t.Position() + camera_->transform().Up() * size);
            note(label->gameObject(), label->text, std::abs(top.y - at.y) * screenHeight);
        }
        for (const engine::Text* text : world_.FindAll<engine::Text>()) {
            if (!Shown_(*text) || !HasDigit_(text->text)) continue;
            note(text->gameObject(), text->text, text->fontSize * engine::FrameOf(text->gameObject()).scale.y);
        }
    }

    // Shown to the player: the developer's frame-rate readout is not, and a lone symbol is an
    // icon set beside its number on purpose.
    static bool Shown_(const engine::Text& text) {
        if (!text.enabled() || text.EffectiveAlpha() <= 0.05f || text.gameObject().GetComponent<game::FpsDisplay>())
            return false;
        return std::any_of(text.text.begin(), text.text.end(), [](unsigned char c) { return std::isalnum(c); });
    }

    // Where a text's letters lie: its lines at its font size (letters about half as wide as
    // high), aligned in its box.
    static engine::UiRect Ink_(const engine::Text& text) {
        const engine::UiFrame frame = engine::FrameOf(text.gameObject());
        const engine::UiRect box = frame.Screen();
        int lines = 1;
        size_t longest = 0, run = 0;
        for (char c : text.text) {
            if (c == '\n') {
                ++lines;
                run = 0;
                continue;
            }
            // A UTF-8 continuation byte is part of the letter before it.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++run);
        }
        const float scale = frame.scale.y;
        const float width = std::min(box.Width(), static_cast<float>(longest) * text.fontSize * 0.55f * scale);
        const float height = static_cast<float>(lines) * text.fontSize * scale;
        const int a = static_cast<int>(text.alignment);
        const float x = a % 3 == 0 ? box.min.x : a % 3 == 1 ? box.Center().x - width / 2 : box.max.x - width;
        const float y = a / 3 == 0 ? box.max.y - height : a / 3 == 1 ? box.Center().y - height / 2 : box.min.y;
        return {{x, y}, {x + width, y + height}};
    }

    void Texts_() {
        std::vector<std::pair<const engine::Text*, engine::UiRect>> shown;
        for (const engine::Text* text : world_.FindAll<engine::Text>())
            if (Shown_(*text)) {
                const engine::UiRect ink = Ink_(*text);
                if (ink.Width() >= 1 && ink.Height() >= 1) shown.push_back({text, ink});
            }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const engine::UiRect& a = shown[i].second;
                const engine::UiRect& b = shown[j].second;
                const float across = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
                const float up = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
                if (across <= kOverlapPixels || up <= kOverlapPixels) continue;
                // A text drawn twice, offset, is one text with its shadow.
                if (shown[i].first->text == shown[j].first->text) continue;
                std::string names[] = {Named_(shown[i].first->gameObject()), Named_(shown[j].first->gameObject())};
                std::sort(std::begin(names), std::end(names));
                Fault_(std::string(kTexts) + ": " + names[0] + " overlaps " + names[1]);
            }
    }

    engine::World& world_;
    const engine::Camera* camera_ = nullptr;
    double now_ = 0, start_ = 0;
    bool started_ = false;
    std::vector<Obstacle> obstacles_;
    std::map<std::string, Label> labels_;
    std::map<std::string, Span> faults_;
};

}  // namespace test
