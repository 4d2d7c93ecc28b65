/*
 * Draws a panel of frame figures and the scene tree as text over the game. OnKey shows, hides and
 * scrolls it; Draw refreshes the cached tree lines through DescribeTree when they are old, then
 * prints those that fit. DescribeTree walks the objects and writes component fields to Json
 * through the registry, and ShortValue turns each into brief text. The scroll position is shared:
 * OnKey moves it and Draw limits it.
 */
#include "engine/window/DevOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Writes a reference as the target's path and an asset as a fixed mark, so a field stays one short
// value instead of pulling in what it points to.
class PathWriter final : public WriteContext {
public:
    Json WriteObject(const GameObject* target) override {
        return target ? Json(target->Path()) : Json(nullptr);
    }
    Json WriteAsset(std::shared_ptr<void> asset, std::type_index) override {
        return asset ? Json("<asset>") : Json(nullptr);
    }
};

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.3f", v);
    std::string s = buf;
    // 1.500 -> 1.5, 2.000 -> 2
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 prints as -0.000 and is stripped to -0.
    return s == "-0" ? "0" : s;
}

// Recurses through lists and objects so that floats at any depth go through Number: {"x": 2.0}
// becomes {x: 2}. Integers, booleans and null take the final dump().
void Append(const Json& v, std::string& out) {
    if (v.is_number_float()) {
        out += Number(v.get<double>());
    } else if (v.is_array()) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            Append(v[i], out);
        }
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += it.key() + ": ";
            Append(it.value(), out);
        }
        out += '}';
    } else if (v.is_string()) {
        out += '"' + v.get<std::string>() + '"';
    } else {
        out += v.dump();
    }
}

}  // namespace

std::string DevOverlay::ShortValue(const Json& value, size_t maxChars) {
    std::string s;
    Append(value, s);
    // The test against 3 keeps the unsigned subtraction from wrapping. With the default 40, a text
    // of 50 becomes 37 characters and three dots.
    if (s.size() > maxChars && maxChars > 3) s = s.substr(0, maxChars - 3) + "...";
    return s;
}

std::vector<std::string> DevOverlay::DescribeTree(World& world) {
    std::vector<std::string> lines;
    PathWriter writer;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(const GameObject&, int)> visit = [&](const GameObject& obj, int depth) {
        const std::string indent(static_cast<size_t>(depth) * 2, ' ');
        lines.push_back(indent + obj.Name() + (obj.ActiveInHierarchy() ? "" : "  (inactive)"));
        for (const auto& c : obj.Components()) {
            const TypeInfo* type = c->Type();
            // A component that reports no type of its own is looked up by its dynamic C++ type; if
            // that fails too, it is still listed, without fields.
            if (!type) type = TypeRegistry::Get().Find(std::type_index(typeid(*c)));
            std::string line = indent + "  - " + (type ? type->name : std::string("(unregistered)"));
            if (!c->enabled()) line += " (off)";
            if (type && type->fromComponent) {
                // If writing throws, this stays empty and the component keeps its line without
                // values.
                Json fields;
                try {
                    fields = WriteFields(*type, type->fromComponent(c.get()), writer);
                } catch (...) {
                    // A field that cannot be written is no reason to lose the overlay.
                }
                for (auto it = fields.begin(); it != fields.end(); ++it)
                    line += "  " + it.key() + "=" + ShortValue(it.value());
            }
            lines.push_back(std::move(line));
        }
        for (const auto& child : obj.Children()) visit(*child, depth + 1);
    };
    // Objects in the keep-alive scene are listed too, after the active one. Roots start at depth 1
    // to sit indented under the scene's name.
    for (Scene* scene : {&world.ActiveScene(), &world.KeepAliveScene()}) {
        lines.push_back("[" + scene->Name() + "]");
        for (const auto& root : scene->Roots()) visit(*root, 1);
    }
    return lines;
}

bool DevOverlay::OnKey(const std::string& key) {
    if (key == "F1") {
        Toggle();
        return true;
    }
    // While hidden, only F1 is taken; the scroll keys are reported as not handled.
    if (!visible_) return false;
    if (key == "PageDown")
        scroll_ += 20;
    else if (key == "PageUp")
        scroll_ = std::max(0, scroll_ - 20);
    else if (key == "Home")
        scroll_ = 0;
    else
        return false;
    return true;
}

void DevOverlay::Draw(GlRenderer& renderer, World& world, const OverlayFigures& figures, float pixelScale) {
    if (!visible_) return;
    const double now = world.time().RealtimeSinceStartup();
    // Rebuilds when there is no tree yet, when it is over a quarter second old, or when the clock
    // reads earlier than at the last build, which would otherwise leave the old tree up until the
    // clock caught up.
    if (treeBuiltAt_ < 0 || now - treeBuiltAt_ > 0.25 || now < treeBuiltAt_) {
        tree_ = DescribeTree(world);
        treeBuiltAt_ = now;
    }
    const float px = std::round(13.0f * pixelScale);
    FontFace* face = renderer.Fonts().Face(static_cast<int>(px), FontAtlas::Style::Mono);
    // Without a font the layout still needs a line height, so it is estimated: 13 pixels give
    // 15.6.
    const float skip = face ? face->LineSkip() : px * 1.2f;

    char head[256];
    const double fps = figures.frameMilliseconds > 0 ? 1000.0 / figures.frameMilliseconds : 0;
    // snprintf cuts at the buffer's size, so a very long scene name only shortens the last line.
    std::snprintf(head, sizeof(head),
                  "frame %.2f ms (%.0f fps)  work %.2f ms\ndraw calls %d  triangles %d  meshes %d  particles "
                  "%d  ui %d\n"
                  "scene \"%s\"  F1 closes  PgUp/PgDn scroll",
                  figures.frameMilliseconds, fps, figures.workMilliseconds, figures.render.drawCalls,
                  figures.render.triangles, figures.render.meshes, figures.render.particles,
                  figures.render.uiCommands, world.ActiveScene().Name().c_str());

    const IntSize d = renderer.Mapping().Drawable();
    const float margin = std::round(8 * pixelScale);
    const float panelWidth = std::min(static_cast<float>(d.width), std::round(760 * pixelScale));
    const UiRect panel{{0, 0}, {panelWidth, static_cast<float>(d.height)}};
    renderer.DrawPanel(panel, Color{0.05f, 0.06f, 0.08f, 0.82f});
    const Color bright{1.0f, 0.92f, 0.45f, 1}, plain{0.88f, 0.92f, 0.96f, 1};
    float top = panel.max.y - margin;
    const UiRect headBox{{margin, 0}, {panelWidth - margin, top}};
    renderer.DrawText(head, headBox, px, bright, FontAtlas::Style::Mono);
    // Three heading lines and half a line of space; y grows upwards, so moving down subtracts.
    top -= skip * 3.5f;
    const int rows = std::max(0, static_cast<int>((top - margin) / skip));
    // With 100 lines and 30 rows the last start is 70. Clamping on each draw also pulls the view
    // back when the tree shrinks or the window grows.
    scroll_ = std::clamp(scroll_, 0, std::max(0, static_cast<int>(tree_.size()) - rows));
    for (int i = 0; i < rows && scroll_ + i < static_cast<int>(tree_.size()); ++i) {
        // The boxes share their bottom edge; only the top drops by one line per row.
        const UiRect box{{margin, 0}, {panelWidth - margin, top - skip * static_cast<float>(i)}};
        renderer.DrawText(tree_[static_cast<size_t>(scroll_ + i)], box, px, plain, FontAtlas::Style::Mono);
    }
    renderer.Flush();
}

}  // namespace engine
