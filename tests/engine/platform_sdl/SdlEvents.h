// Test helper: SDL events built by hand, as the window system would send them.
#pragma once

#include <SDL_events.h>

namespace SdlEvents {

// Each helper builds one SDL_Event by value, setting the type tag and filling the union member
// that SDL reads for that type, so a test can hand the result straight to an event translator.
inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                             Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    // SDL marks a mouse event it made from a touch by setting which to SDL_TOUCH_MOUSEID; the
    // default 0 stands for a real mouse.
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Motion with the left button held unless buttons says otherwise.
inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0, Uint32 buttons = SDL_BUTTON_LMASK) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = buttons;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y,
                        SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    // Finger positions are fractions of the window, 0 to 1 from its top-left corner, unlike the
    // whole window points of the mouse events.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

inline SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

inline SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

}  // namespace SdlEvents
