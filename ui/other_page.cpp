#include "ui/other_page.h"

#include "resources/resource_ids.h"
#include "ui/data_exchange.h"

#include <QCheckBox>

namespace halvestine {

COtherPage::COtherPage(QuizSettings& settings)
    : OptionsPage(ids::kLayoutOtherPage), m_values(settings) {
}

bool COtherPage::DoDataExchange(bool take) {
    DataExchange dx(take, Window(), Messages());
    dx.Switch(Get<QCheckBox>(ids::kIdcAutoAnswer), m_values.AutoAnswer);
    dx.Switch(Get<QCheckBox>(ids::kIdcSaveOnExit), m_values.SaveOnExit);
    dx.Switch(Get<QCheckBox>(ids::kIdcCountdown), m_values.Countdown);
    dx.Switch(Get<QCheckBox>(ids::kIdcTimeParts), m_values.TimeParts);
    dx.Switch(Get<QCheckBox>(ids::kIdcPlayersAnswer), m_values.PlayersAnswer);
    return dx.Ok();
}

void COtherPage::OnInitDialog() {
    DoDataExchange(false);
}

} // namespace halvestine
