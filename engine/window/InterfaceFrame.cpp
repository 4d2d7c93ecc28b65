/*
 * Flattens the world's canvas trees into a list of commands whose order is the drawing order.
 * CollectInterface fetches the root canvases and sends one Walker down each of them. Screen frame
 * and group alpha pass from parent to child, while a control's tint stays on its own object.
 * Images take their shape from the sprite name and, when partly filled, carry triangles in the
 * same pixels as their rectangle.
 */
#include "engine/window/InterfaceFrame.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/loop/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

Color Tinted(Color c, const Color& tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Alpha of obj's own groups, and whether one of them cuts off the groups above.
float OwnGroupAlpha(const GameObject& obj, bool& ignoresParents) {
    float a = 1;
    ignoresParents = false;
    for (const auto& c : obj.Components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        // A disabled group neither fades nor cuts off its parents. Several enabled groups on one
        // object multiply.
        if (!g || !g->enabled()) continue;
        a *= Clamp01(g->alpha);
        ignoresParents = ignoresParents || g->ignoreParentGroups;
    }
    return a;
}

// Holds what stays the same for the whole walk; pressed is only compared by address, so null
// simply matches no object.
struct Walker {
    World& world;
    GameObject* pressed;
    std::vector<UiCommand>& out;

    void Visit(const GameObject& obj, const UiFrame& parentFrame, float parentAlpha) {
        // An inactive object hides its whole subtree, since the children are reached only from
        // here.
        if (!obj.ActiveSelf()) return;
        const UiFrame frame = ChildFrame(parentFrame, obj);
        bool ignores = false;
        const float own = OwnGroupAlpha(obj, ignores);
        // A group at 0.5 under a parent at 0.8 gives 0.4, or 0.5 when it ignores its parents.
        const float alpha = own * (ignores ? 1 : parentAlpha);
        const UiRect rect = frame.Screen();

        Color tint = Color::White();
        // The first enabled control decides the tint and the rest are not looked at. Not being
        // interactable wins over being pressed.
        for (Selectable* s : obj.GetComponents<Selectable>()) {
            if (!s->enabled()) continue;
            if (!s->IsInteractable())
                tint = kDisabledTint;
            else if (pressed == &obj)
                tint = kPressedTint;
            break;
        }
        for (const auto& c : obj.Components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            Color color = Tinted(g->color, tint);
            color.a *= alpha;
            if (color.a <= 0.002f) continue;
            UiCommand cmd;
            cmd.rect = rect;
            cmd.color = color;
            cmd.path = obj.Path();
            if (auto* text = dynamic_cast<const Text*>(g)) {
                if (text->text.empty()) continue;
                cmd.kind = UiCommand::Kind::Text;
                cmd.text = text->text;
                cmd.font = text->font;
                cmd.fontSize = static_cast<float>(text->fontSize) * frame.scale.y;
                cmd.alignment = text->alignment;
            } else if (auto* image = dynamic_cast<const Image*>(g)) {
                cmd.shape = ShapeOfSprite(image->sprite);
                // Also sets cmd.whole, which tells an image shown in full from one with nothing to
                // show; both return no triangles.
                cmd.fill = FillTriangles(rect, image->fillMethod, image->FillAmount(), image->fillOrigin,
                                         image->fillClockwise, cmd.whole);
                if (!cmd.whole && cmd.fill.empty()) continue;
            }
            // Skips only this graphic; children are still visited because their own rectangles may
            // have a size.
            if (rect.Width() <= 0 || rect.Height() <= 0) continue;
            out.push_back(std::move(cmd));
        }
        for (const auto& child : obj.Children()) Visit(*child, frame, alpha);
    }
};

}  // namespace

// Matches parts of the lowercased name, circles first: "RoundKnob" is a Circle, and "Background"
// is Rounded because it contains "round".
UiShape ShapeOfSprite(const std::string& sprite) {
    std::string s = sprite;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s.find("circle") != std::string::npos || s.find("knob") != std::string::npos) return UiShape::Circle;
    if (s.find("round") != std::string::npos || s.find("button") != std::string::npos ||
        s.find("panel") != std::string::npos)
        return UiShape::Rounded;
    return UiShape::Rect;
}

// Methods other than None, Horizontal and Vertical are drawn as a full-turn radial fill. An amount
// of 0 returns no triangles with whole false.
std::vector<Vec2> FillTriangles(const UiRect& r, ImageFillMethod method, float amount, int origin,
                                bool clockwise, bool& whole) {
    amount = Clamp01(amount);
    whole = method == ImageFillMethod::None || amount >= 1;
    if (whole || amount <= 0) return {};
    auto quad = [](Vec2 a, Vec2 b) {
        return std::vector<Vec2>{{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    };
    if (method == ImageFillMethod::Horizontal) {
        const float w = r.Width() * amount;
        // Origin 1 fills from the right, other values from the left: a width of 200 at 0.25 covers
        // 50 pixels.
        return origin == 1 ? quad({r.max.x - w, r.min.y}, r.max) : quad(r.min, {r.min.x + w, r.max.y});
    }
    if (method == ImageFillMethod::Vertical) {
        const float h = r.Height() * amount;
        return origin == 1 ? quad({r.min.x, r.max.y - h}, r.max) : quad(r.min, {r.max.x, r.min.y + h});
    }
    // Radial: a fan from the centre, starting at the bottom, right, top or left edge and turning
    // clockwise (decreasing angle, y up) or the other way.
    const Vec2 c = r.Center();
    const Vec2 half = r.Size() * 0.5f;
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    // The double modulo keeps the index in 0 to 3 for negative origins too; -1 becomes 3.
    const float start = starts[((origin % 4) + 4) % 4];
    const float sweep = 2 * kPi * amount * (clockwise ? -1.0f : 1.0f);
    // Follows the angle from the centre to whichever side it meets first. The huge value stands
    // for a side the ray runs parallel to, and avoids dividing by almost zero.
    auto edgePoint = [&](float angle) {
        const Vec2 d(std::cos(angle), std::sin(angle));
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    // Boundary points: the start, every corner passed on the way, the end.
    std::vector<float> angles{start};
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    std::vector<float> passed;
    for (float corner : cornerAngles) {
        // How far along the sweep the corner lies, in 0..2pi.
        float along = clockwise ? start - corner : corner - start;
        along = std::fmod(along, 2 * kPi);
        if (along < 0) along += 2 * kPi;
        // Strict bounds leave out corners that coincide with the start or end, which would add
        // empty triangles. On a square, a clockwise half fill from the bottom passes corners at 45
        // and 135 degrees, so three triangles cover the left half.
        if (along > 0 && along < std::abs(sweep)) passed.push_back(along);
    }
    // The corners are listed counterclockwise from the top right, not in sweep order, and an
    // unsorted fan would overlap itself.
    std::sort(passed.begin(), passed.end());
    for (float along : passed) angles.push_back(start + (clockwise ? -along : along));
    angles.push_back(start + sweep);
    std::vector<Vec2> tris;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        tris.push_back(c);
        tris.push_back(edgePoint(angles[i]));
        tris.push_back(edgePoint(angles[i + 1]));
    }
    return tris;
}

void CollectInterface(World& world, std::vector<UiCommand>& out) {
    out.clear();
    const std::vector<Canvas*> canvases = CanvasRegistry::Of(world).RootsInDrawOrder(world);
    Walker walker{world, world.events().PressedObject(), out};
    const UiFrame screen = ScreenFrame(world.ScreenWidth(), world.ScreenHeight());
    for (Canvas* c : canvases) {
        const GameObject& root = c->gameObject();
        // The walk starts at the canvas itself, so the fade from groups above a nested root has to
        // be fetched here.
        const float above = root.Parent() ? CanvasGroup::AlphaOf(*root.Parent()) : 1;
        walker.Visit(root, screen, above);
    }
}

}  // namespace engine
