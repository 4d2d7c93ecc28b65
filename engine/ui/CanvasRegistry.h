#pragma once
// The live canvases of a world (enabled, on objects active in the hierarchy). Canvases enter
// and leave it themselves, so a touch or a drawn frame finds them without searching the tree.

#include <vector>

#include "engine/loop/World.h"
#include "engine/scene/Object.h"

namespace engine {

class Canvas;

class CanvasRegistry final : public WorldSystem {
public:
    // The world's registry, installed on first use.
    static CanvasRegistry& Of(World& world);

    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);

    // The root canvases (no canvas above them) in drawing order: by sort order, ties in tree
    // order, the active scene's before the kept ones.
    std::vector<Canvas*> RootsInDrawOrder(World& world);

private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
