#pragma once
// Which clock drives an animator or a timeline.

namespace engine {

enum class AnimUpdateMode {
    Normal,        // scaled frame time: stops when the game is paused with time scale 0
    UnscaledTime,  // real frame time: fades and menus keep moving at time scale 0
};

}  // namespace engine
