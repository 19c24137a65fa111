// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "settings/quiz_settings.h"
#include "ui/options/options_page.h"

#include <string>

namespace halvestine {

// The page "Оповещения": the three warnings with their switches, times and sounds. It edits
// the sheet's settings in place.
class CNotifyPage : public OptionsPage {
public:
    explicit CNotifyPage(QuizSettings& settings);

    bool DoDataExchange(bool take) override;
    // Takes the values, then checks the order of the three times.
    bool OnKillActive() override;
    // Enables the controls of each warning by its switch.
    void UpdateControlStates();
    // Asks for a sound file for one of the three sounds.
    void BrowseSound(std::string& sound);
    // «Как на турнире»: the three warnings on at 50, 60 and 70 seconds with the program's own
    // signals, shown at once.
    void SetTournamentWarnings();

protected:
    void OnInitDialog() override;

private:
    QuizSettings& m_values;
};

} // namespace halvestine
