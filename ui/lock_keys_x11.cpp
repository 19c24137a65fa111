// The only file that includes Xlib: its macros must not reach any Qt header.
#include "ui/lock_keys_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace halvestine {
namespace {

// The indicator's bit is looked up by name: the keymap decides which bit is which.
bool IndicatorOn(Display* display, unsigned lit, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) {
        return false;
    }
    int index = -1;
    if (!XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) || index < 0 ||
        index >= XkbNumIndicators) {
        return false;
    }
    return (lit & (1u << index)) != 0;
}

} // namespace

LockKeyState ReadX11LockKeys(Display* display) {
    unsigned lit = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &lit) != Success) {
        return {};
    }
    LockKeyState state;
    state.caps = IndicatorOn(display, lit, "Caps Lock");
    state.num = IndicatorOn(display, lit, "Num Lock");
    state.scroll = IndicatorOn(display, lit, "Scroll Lock");
    return state;
}

} // namespace halvestine
