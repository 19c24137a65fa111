// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace halvestine {

// The game controllers and joysticks, through SDL's joystick API alone (no video, no window of
// its own). Devices are opened as they are plugged in and closed as they go.
class RingPads {
public:
    // A button of a device went down or up.
    struct ButtonEvent {
        std::string guid; // the device's kind, 32 hex digits
        int button = 0;
        bool down = false;
        std::uint32_t ageMs = 0; // how long before the read it happened
    };

    RingPads();
    ~RingPads();
    RingPads(const RingPads&) = delete;
    RingPads& operator=(const RingPads&) = delete;

    // False when SDL's joysticks could not be started; Problem() says why.
    bool Ready() const { return m_ready; }
    const std::string& Problem() const { return m_problem; }

    // Reads what happened since the last read: devices come and go, buttons go down and up.
    std::vector<ButtonEvent> Read();

    // The name of a connected device of that kind; empty when none is connected.
    std::string NameOf(const std::string& guid) const;
    int DeviceCount() const;

private:
    bool m_ready = false;
    std::string m_problem;
};

} // namespace halvestine
