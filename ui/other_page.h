#pragma once

#include "settings/quiz_settings.h"
#include "ui/options_page.h"

namespace halvestine {

// The page "Прочее": the automatic answer and saving on exit. It edits the sheet's settings
// in place.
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
