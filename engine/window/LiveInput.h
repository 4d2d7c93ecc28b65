#pragma once
// The input of a live window, read from SDL's event queue once a frame:
//   the left mouse button is finger 0 (down, held, up) and also the mouse button
//   touch fingers get the lowest free finger ids (0 first, so the interface takes touches)
//   keys arrive by the names of engine/input/KeyNames.h (Escape is the back key)
//   a game controller's left stick is the axis override ("Horizontal"/"Vertical"); the arrow
//   keys drive the same axes through Input's own key mapping
// Positions are game pixels (ScreenMapping). Window matters (close, focus, size) go to hooks.
// A click whose press and release land in the same frame (a touchpad tap) is released in the
// next frame, so the interface sees one press of one frame, not a finger and a mouse button
// that each come and go at once.
// With a script to play, the window's own input is left out and the script's used instead;
// the window still reports closing and resizing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputSource.h"
#include "engine/math/Types.h"

union SDL_Event;

namespace engine {

class Controllers;
class ScreenMapping;

struct WindowHooks {
    std::function<void()> closeRequested;
    // True when the window is minimised or loses focus, false when it is back.
    std::function<void(bool)> backgrounded;
    std::function<void()> resized;
    // Every key that goes down (not repeats), by name, for the window's own shortcuts.
    std::function<void(const std::string&)> keyPressed;
};

// The engine name of an SDL key, or empty for a key the engine does not know. Letters and digits
// follow the keyboard layout; on layouts without Latin letters the key's position decides.
std::string KeyNameOf(std::int32_t sdlKeycode, int sdlScancode = 0);

class LiveInputSource final : public InputSource {
public:
    LiveInputSource(const ScreenMapping& mapping, Controllers* controllers, WindowHooks hooks,
                    std::unique_ptr<InputSource> script = nullptr);
    ~LiveInputSource() override;

    void Poll(World& world, Input& input) override;
    bool Finished() const override { return script_ && script_->Finished(); }

    // What Poll does: BeginPoll, Handle for each event, FlushMotion. Mouse moves are held back
    // and merged until another event or the end of the poll, so a frame records one move, not
    // dozens.
    void BeginPoll(Input& input);
    void Handle(const SDL_Event& event, Input& input);
    void FlushMotion(Input& input);
    bool Backgrounded() const { return minimised_ || !focused_; }

private:
    int FingerFor(std::int64_t touchFinger);
    void Background(bool minimised, bool focused);
    void ReleaseMouse(Input& input, Vec2 p);

    const ScreenMapping& mapping_;
    Controllers* controllers_;
    WindowHooks hooks_;
    std::unique_ptr<InputSource> script_;
    bool mouseHeld_ = false;
    bool mouseIsFinger_ = false;  // the mouse press took finger 0
    bool pressedThisPoll_ = false;
    std::optional<Vec2> deferredRelease_;
    std::optional<Vec2> pendingMotion_;
    std::map<std::int64_t, int> touches_;  // SDL finger -> engine finger
    Vec2 stick_{0, 0};
    bool minimised_ = false;
    bool focused_ = true;
};

}  // namespace engine
