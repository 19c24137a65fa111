// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "settings/quiz_settings.h"
#include "timer/ring_buttons.h"
#include "ui/brain_ring/ring_input.h"
#include "ui/options/options_page.h"

#include <QPointer>

#include <array>

namespace halvestine {

// The page "Брейн-ринг": the score that wins, the time to press, the other team's time after
// a wrong answer, «вопрос в копилку», false starts, and each team's name and button, chosen
// by pressing it. It edits the sheet's settings in place.
class CRingPage : public OptionsPage {
public:
    explicit CRingPage(QuizSettings& settings);
    ~CRingPage() override;

    bool DoDataExchange(bool take) override;
    // Refuses to be left while both teams have the same button.
    bool OnKillActive() override;

    // Waits for the button of team `team` to be pressed (what a click on its box does).
    void ChooseButton(RingTeam team);
    // The buttons chosen on the page, not yet taken.
    const RingButton& Chosen(RingTeam team) const { return m_chosen[Index(team)]; }
    // The buttons' reader: tests press their keys and pads through it.
    CRingInput* Input() const { return m_input; }

protected:
    void OnInitDialog() override;

private:
    void ShowButtons();

    QuizSettings& m_values;
    std::array<RingButton, 2> m_chosen;
    std::optional<RingTeam> m_choosing;
    QPointer<CRingInput> m_input;
};

} // namespace halvestine
