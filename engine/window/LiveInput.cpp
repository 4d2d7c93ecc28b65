/*
 * Drains SDL's event queue into calls on Input, the window hooks and Controllers. A poll first
 * lets go of a click held over from the previous one, then runs each event through Handle, then
 * sends the last merged mouse move; a script, if there is one, is polled after that. Mouse and
 * touches draw finger ids from the same numbers, so mouseIsFinger_ and touches_ are read together
 * when an id is given out. While a script plays, window, controller and shortcut events still get
 * through, but the player's keys, mouse and touches do not reach Input.
 */
#include "engine/window/LiveInput.h"

#include <SDL.h>

#include <set>

#include "engine/input/Input.h"
#include "engine/window/Controllers.h"
#include "engine/window/ScreenMapping.h"

namespace engine {

// The keycode is tried first, then the physical position. SDL numbers the letters, the digits and
// F1 to F12 consecutively, so an offset is enough: SDLK_F1 + 4 gives 1 + 4, "F5". Press and
// release both use this name, so they match.
std::string KeyNameOf(std::int32_t key, int scancode) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + key - SDLK_F1);
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Escape";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Enter";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_DELETE:
            return "Delete";
        case SDLK_INSERT:
            return "Insert";
        case SDLK_HOME:
            return "Home";
        case SDLK_END:
            return "End";
        case SDLK_PAGEUP:
            return "PageUp";
        case SDLK_PAGEDOWN:
            return "PageDown";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_LALT:
            return "LeftAlt";
        case SDLK_RALT:
            return "RightAlt";
        case SDLK_MINUS:
            return "Minus";
        case SDLK_EQUALS:
            return "Equals";
        case SDLK_COMMA:
            return "Comma";
        case SDLK_PERIOD:
            return "Period";
        case SDLK_SLASH:
            return "Slash";
        case SDLK_BACKSLASH:
            return "Backslash";
        case SDLK_SEMICOLON:
            return "Semicolon";
        case SDLK_QUOTE:
            return "Quote";
        case SDLK_LEFTBRACKET:
            return "LeftBracket";
        case SDLK_RIGHTBRACKET:
            return "RightBracket";
        case SDLK_BACKQUOTE:
            return "BackQuote";
        default:
            break;
    }
    // Reached when the keycode has no name above, as with a Cyrillic letter: the key in the
    // position of a US A then gives "A". Only letters have this fallback; other keys end with an
    // empty name, which Handle ignores.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return std::string(1, static_cast<char>('A' + (scancode - SDL_SCANCODE_A)));
    return {};
}

// The mapping is kept by reference and the controllers by plain pointer, so both must outlive this
// object. The controllers may be null; the script is owned.
LiveInputSource::LiveInputSource(const ScreenMapping& mapping, Controllers* controllers, WindowHooks hooks,
                                 std::unique_ptr<InputSource> script)
    : mapping_(mapping), controllers_(controllers), hooks_(std::move(hooks)), script_(std::move(script)) {}

LiveInputSource::~LiveInputSource() = default;

void LiveInputSource::Poll(World& world, Input& input) {
    // Must come before the new events: a press in this poll is ignored while the mouse still
    // counts as held from the last one.
    BeginPoll(input);
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input);
    // A move at the end of the queue has no later event to push it out.
    FlushMotion(input);
    // Returning here also keeps the controller's stick from overriding the axes while a script
    // plays.
    if (script_) {
        script_->Poll(world, input);
        return;
    }
    if (controllers_ && controllers_->Count() > 0) {
        const Vec2 stick = controllers_->LeftStick();
        // Only a change is sent, so a stick that has stayed at the initial (0, 0) sets no
        // override.
        if (stick != stick_) {
            stick_ = stick;
            input.SetAxisOverride(stick);
        }
    }
}

void LiveInputSource::BeginPoll(Input& input) {
    // Cleared before any event, so the release of a press from an earlier poll goes through at
    // once.
    pressedThisPoll_ = false;
    if (deferredRelease_) {
        const Vec2 p = *deferredRelease_;
        deferredRelease_.reset();
        ReleaseMouse(input, p);
    }
}

void LiveInputSource::ReleaseMouse(Input& input, Vec2 p) {
    // Finger 0 is let go only if the mouse took it; otherwise it may belong to a touch that is
    // still down.
    if (mouseIsFinger_) input.ReleaseFinger(0, p);
    input.ReleaseMouse(p);
    mouseHeld_ = false;
    mouseIsFinger_ = false;
}

void LiveInputSource::FlushMotion(Input& input) {
    if (!pendingMotion_) return;
    const Vec2 p = *pendingMotion_;
    pendingMotion_.reset();
    if (mouseIsFinger_) input.MoveFinger(0, p);
    input.MoveMouse(p);
}

// Gives a known touch its id, or a new one the lowest free id. With ids 0 and 2 in use, the next
// touch gets 1; with only the mouse down as finger 0, the first touch also gets 1. The id stays
// taken until the finger goes up.
int LiveInputSource::FingerFor(std::int64_t touchFinger) {
    if (auto it = touches_.find(touchFinger); it != touches_.end()) return it->second;
    std::set<int> used;
    for (const auto& [sdl, id] : touches_) used.insert(id);
    if (mouseIsFinger_) used.insert(0);
    int id = 0;
    while (used.count(id)) ++id;
    touches_[touchFinger] = id;
    return id;
}

// The hook runs only when the combined state changes. Minimising that also takes the focus sends
// two events but one call; on the way back, restoring alone is not enough while the focus is still
// missing.
void LiveInputSource::Background(bool minimised, bool focused) {
    const bool before = Backgrounded();
    minimised_ = minimised;
    focused_ = focused;
    if (Backgrounded() != before && hooks_.backgrounded) hooks_.backgrounded(Backgrounded());
}

void LiveInputSource::Handle(const SDL_Event& e, Input& input) {
    // A held-back move happened before this event, so it goes out first; otherwise a press or
    // release would reach Input ahead of the move that led to it.
    if (e.type != SDL_MOUSEMOTION) FlushMotion(input);
    switch (e.type) {
        case SDL_QUIT:
            if (hooks_.closeRequested) hooks_.closeRequested();
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (hooks_.closeRequested) hooks_.closeRequested();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (hooks_.resized) hooks_.resized();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Background(true, focused_);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    Background(false, focused_);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Background(minimised_, false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Background(minimised_, true);
                    break;
                default:
                    break;
            }
            return;
        case SDL_CONTROLLERDEVICEADDED:
            if (controllers_) controllers_->Added(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controllers_) controllers_->Removed(e.cdevice.which);
            return;
        default:
            break;
    }
    // Repeats skip this block and match no case further down, so they have no effect. The shortcut
    // hook runs with a script too; only HoldKey is withheld.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const std::string name = KeyNameOf(e.key.keysym.sym, e.key.keysym.scancode);
        if (name.empty()) return;
        if (hooks_.keyPressed) hooks_.keyPressed(name);
        if (!script_) input.HoldKey(name);
        return;
    }
    // Everything below is the player's input, which a script stands in for.
    if (script_) return;
    switch (e.type) {
        case SDL_KEYUP: {
            const std::string name = KeyNameOf(e.key.keysym.sym, e.key.keysym.scancode);
            if (!name.empty()) input.ReleaseKey(name);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id. The finger events below
            // handle them, so taking these as well would count a touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pendingMotion_ =
                mapping_.WindowToGame(Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN: {
            // One press at a time: until ReleaseMouse has run, further presses are dropped,
            // including one that follows a deferred release in the same poll.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseHeld_)
                break;
            const Vec2 p =
                mapping_.WindowToGame(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            mouseHeld_ = true;
            pressedThisPoll_ = true;
            // A touch already holding finger 0 keeps it; the mouse is then only the mouse.
            mouseIsFinger_ = true;
            for (const auto& [sdl, id] : touches_)
                if (id == 0) mouseIsFinger_ = false;
            if (mouseIsFinger_) input.PressFinger(0, p);
            input.PressMouse(p);
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            // Once a release is deferred, later ones in the same poll are ignored and the first
            // position stands.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_ ||
                deferredRelease_)
                break;
            const Vec2 p =
                mapping_.WindowToGame(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (pressedThisPoll_)
                deferredRelease_ = p;
            else
                ReleaseMouse(input, p);
            break;
        }
        case SDL_FINGERDOWN: {
            const int id = FingerFor(e.tfinger.fingerId);
            input.PressFinger(id, mapping_.NormalizedToGame({e.tfinger.x, e.tfinger.y}));
            break;
        }
        case SDL_FINGERMOTION: {
            // Only a finger's press gives out an id, so a move of an unknown finger is dropped.
            auto it = touches_.find(e.tfinger.fingerId);
            if (it != touches_.end())
                input.MoveFinger(it->second, mapping_.NormalizedToGame({e.tfinger.x, e.tfinger.y}));
            break;
        }
        case SDL_FINGERUP: {
            auto it = touches_.find(e.tfinger.fingerId);
            if (it == touches_.end()) break;
            input.ReleaseFinger(it->second, mapping_.NormalizedToGame({e.tfinger.x, e.tfinger.y}));
            // Frees the id for the next touch, after the release has used it.
            touches_.erase(it);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
