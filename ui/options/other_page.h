// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "settings/quiz_settings.h"
#include "ui/options/options_page.h"

namespace halvestine {

// The page "Прочее": the automatic answer, saving on exit, the timer's countdown and parts,
// the answer on the players' screen, and the words the headings of questions and answers
// begin with. It edits the sheet's settings in place.
class COtherPage : public OptionsPage {
public:
    explicit COtherPage(QuizSettings& settings);

    bool DoDataExchange(bool take) override;
    // Refuses to be left while a heading word is empty.
    bool OnKillActive() override;

protected:
    void OnInitDialog() override;

private:
    void Word(bool take, int id, std::string& value) const;

    QuizSettings& m_values;
};

} // namespace halvestine
