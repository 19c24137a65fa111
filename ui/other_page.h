#pragma once

#include "settings/quiz_settings.h"
#include "ui/options_page.h"

namespace halvestine {

// The page "Прочее": the automatic answer, saving on exit, the timer's countdown and parts,
// and the answer on the players' screen. It edits the sheet's settings in place.
class COtherPage : public OptionsPage {
public:
    explicit COtherPage(QuizSettings& settings);

    bool DoDataExchange(bool take) override;

protected:
    void OnInitDialog() override;

private:
    QuizSettings& m_values;
};

} // namespace halvestine
