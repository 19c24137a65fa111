// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/options/other_page.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/message_box.h"
#include "ui/common/qt_text.h"
#include "ui/options/data_exchange.h"

#include <QCheckBox>
#include <QLineEdit>

namespace halvestine {
namespace {

struct WordBox {
    int control;
    int emptyMessage;
};

constexpr WordBox kWordBoxes[] = {
    {ids::kIdcQuestionWord, ids::kIdsQuestionWordEmpty},
    {ids::kIdcAnswerWord, ids::kIdsAnswerWordEmpty},
};

// A heading word as typed, without the blanks around it and with runs of blanks as one.
QString TypedWord(const QLineEdit& box) {
    return box.text().simplified();
}

} // namespace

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
    dx.Switch(Get<QCheckBox>(ids::kIdcRemote), m_values.Remote);
    Word(take, ids::kIdcQuestionWord, m_values.QuestionWord);
    Word(take, ids::kIdcAnswerWord, m_values.AnswerWord);
    return dx.Ok();
}

void COtherPage::Word(bool take, int id, std::string& value) const {
    QLineEdit* box = Get<QLineEdit>(id);
    if (box == nullptr) {
        return;
    }
    if (!take) {
        box->setText(ToQString(value));
        return;
    }
    // An empty word would find no heading at all; the page is never left with one.
    const QString word = TypedWord(*box);
    if (!word.isEmpty()) {
        value = word.toStdString();
    }
}

bool COtherPage::OnKillActive() {
    for (const WordBox& word : kWordBoxes) {
        QLineEdit* box = Get<QLineEdit>(word.control);
        if (box != nullptr && TypedWord(*box).isEmpty()) {
            Messages().Show(Window(), std::string(LoadString(word.emptyMessage)),
                            MessageIcon::Stop);
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return OptionsPage::OnKillActive();
}

void COtherPage::OnInitDialog() {
    DoDataExchange(false);
}

} // namespace halvestine
