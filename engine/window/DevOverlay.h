#pragma once
// The developer overlay (F1): frame time, draw calls, and the live scene tree with every
// component and its registered fields, read through the reflection registry. PageUp/PageDown
// scroll the tree. The tree text is rebuilt a few times a second, not every frame.

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/window/GlRenderer.h"

namespace engine {

class World;

struct OverlayFigures {
    double frameMilliseconds = 0;  // the whole last frame, waiting included
    double workMilliseconds = 0;   // stepping and drawing only
    RenderStats render;
};

class DevOverlay {
public:
    bool Visible() const { return visible_; }
    void Toggle() { visible_ = !visible_; }
    // Handles the overlay's keys; true when the key was one of them.
    bool OnKey(const std::string& key);

    // One line per object (indented by depth, "(inactive)" when it is) and one per component,
    // "Type  field=value ...", values shortened to fit.
    static std::vector<std::string> DescribeTree(World& world);
    // A field value as short text: numbers to 3 decimals, lists in brackets, cut at maxChars.
    static std::string ShortValue(const Json& value, size_t maxChars = 40);

    void Draw(GlRenderer& renderer, World& world, const OverlayFigures& figures, float pixelScale);

private:
    bool visible_ = false;
    int scroll_ = 0;
    std::vector<std::string> tree_;
    double treeBuiltAt_ = -1;
};

}  // namespace engine
