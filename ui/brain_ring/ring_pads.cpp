// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/brain_ring/ring_pads.h"

#include <SDL.h>

#include <array>
#include <cctype>

namespace halvestine {
namespace {

constexpr std::uint32_t kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;
constexpr int kGuidBuffer = 33;
constexpr int kEventBatch = 64;

std::string GuidOf(SDL_Joystick* joystick) {
    std::array<char, kGuidBuffer> text{};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), text.data(), kGuidBuffer);
    std::string guid(text.data());
    for (char& c : guid) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return guid;
}

void OpenDevice(int index) {
    // Opening a device twice only counts it twice; SDL gives the same one back.
    if (SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)) == nullptr) {
        SDL_JoystickOpen(index);
    }
}

} // namespace

RingPads::RingPads() {
    // The program keeps its own handling of Ctrl+C, and the buttons work while another
    // window (the players' screen) has the focus.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        m_problem = SDL_GetError();
        return;
    }
    m_ready = true;
    SDL_JoystickEventState(SDL_ENABLE);
    // The controller's own events would tell every button twice.
    SDL_GameControllerEventState(SDL_IGNORE);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        OpenDevice(i);
    }
}

RingPads::~RingPads() {
    if (m_ready) {
        SDL_QuitSubSystem(kSubsystems);
    }
}

std::vector<RingPads::ButtonEvent> RingPads::Read() {
    std::vector<ButtonEvent> buttons;
    if (!m_ready) {
        return buttons;
    }
    SDL_PumpEvents();
    const std::uint32_t now = SDL_GetTicks();
    std::array<SDL_Event, kEventBatch> events{};
    while (true) {
        const int count = SDL_PeepEvents(events.data(), kEventBatch, SDL_GETEVENT,
                                         SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
        if (count <= 0) {
            break;
        }
        for (int i = 0; i < count; ++i) {
            const SDL_Event& event = events[static_cast<std::size_t>(i)];
            switch (event.type) {
            case SDL_JOYDEVICEADDED:
                OpenDevice(event.jdevice.which);
                break;
            case SDL_JOYDEVICEREMOVED:
                if (SDL_Joystick* gone = SDL_JoystickFromInstanceID(event.jdevice.which)) {
                    SDL_JoystickClose(gone);
                }
                break;
            case SDL_JOYBUTTONDOWN:
            case SDL_JOYBUTTONUP:
                if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(event.jbutton.which)) {
                    ButtonEvent button;
                    button.guid = GuidOf(joystick);
                    button.button = event.jbutton.button;
                    button.down = event.type == SDL_JOYBUTTONDOWN;
                    button.ageMs = now - event.jbutton.timestamp;
                    buttons.push_back(std::move(button));
                }
                break;
            default:
                break;
            }
        }
    }
    return buttons;
}

std::string RingPads::NameOf(const std::string& guid) const {
    if (!m_ready) {
        return std::string();
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (joystick != nullptr && GuidOf(joystick) == guid) {
            const char* name = SDL_JoystickName(joystick);
            return name != nullptr ? name : std::string();
        }
    }
    return std::string();
}

int RingPads::DeviceCount() const {
    return m_ready ? SDL_NumJoysticks() : 0;
}

} // namespace halvestine
