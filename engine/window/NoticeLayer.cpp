/*
 * Draws one of two stored messages over the picture. A non-empty failure text fills the whole
 * drawable and returns before the notice is looked at; otherwise the notice bar shows until its
 * deadline. ShowNotice sets that deadline from the time it is given, so Draw must be passed the
 * same clock.
 */
#include "engine/window/NoticeLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NoticeLayer::ShowNotice(std::string text, double now) {
    notice_ = std::move(text);
    noticeUntil_ = now + kNoticeSeconds;
}

void NoticeLayer::Draw(GlRenderer& renderer, double now, float pixelScale) {
    const IntSize d = renderer.Mapping().Drawable();
    const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
    const float margin = std::round(24 * pixelScale);
    const Color white{1, 1, 1, 1};
    if (!failure_.empty()) {
        renderer.DrawPanel({{0, 0}, {w, h}}, Color{0.08f, 0.09f, 0.12f, 1});
        const float title = std::round(30 * pixelScale), body = std::round(18 * pixelScale);
        renderer.DrawText("Something is wrong with the game's files", {{margin, h * 0.5f}, {w - margin, h * 0.72f}},
                          title, Color{1.0f, 0.8f, 0.35f, 1}, FontAtlas::Style::Regular, TextAlignment::LowerCenter,
                          true);
        renderer.DrawText(failure_ + "\n\nTap or press Esc to go back to the menu.",
                          {{margin, h * 0.15f}, {w - margin, h * 0.48f}}, body, white, FontAtlas::Style::Regular,
                          TextAlignment::UpperCenter, true);
        renderer.Flush();
        return;
    }
    // The text is kept after its time and merely skipped: a notice shown at 100 draws up to and
    // including 106. A newer one replaces both text and deadline.
    if (notice_.empty() || now > noticeUntil_) return;
    const float px = std::round(16 * pixelScale);
    const float barHeight = px * 3.2f;
    const UiRect bar{{margin, margin}, {w - margin, margin + barHeight}};
    renderer.DrawPanel(bar, Color{0.55f, 0.12f, 0.1f, 0.9f});
    renderer.DrawText(notice_, {{bar.min.x + px, bar.min.y}, {bar.max.x - px, bar.max.y}}, px, white,
                      FontAtlas::Style::Regular, TextAlignment::MiddleCenter, true);
    renderer.Flush();
}

}  // namespace engine
