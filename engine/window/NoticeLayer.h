#pragma once
// What the player must be told that the game itself cannot show: a small bar when progress could
// not be saved, and a whole screen when the content the game needs could not be loaded (the
// problem named, and how to get back to the menu). Drawn over everything, outside the game.

#include <string>

#include "engine/window/GlRenderer.h"

namespace engine {

class NoticeLayer {
public:
    // A short line shown at the bottom of the screen for a few seconds.
    void ShowNotice(std::string text, double now);
    // Fills the screen until cleared.
    void ShowFailure(std::string text) { failure_ = std::move(text); }
    void ClearFailure() { failure_.clear(); }
    bool ShowsFailure() const { return !failure_.empty(); }

    void Draw(GlRenderer& renderer, double now, float pixelScale);

    static constexpr double kNoticeSeconds = 6;

private:
    std::string notice_;
    double noticeUntil_ = -1;
    std::string failure_;
};

}  // namespace engine
