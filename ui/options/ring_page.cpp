// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/options/ring_page.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/brain_ring/ring_input.h"
#include "ui/common/dialog_layout.h"
#include "ui/common/message_box.h"
#include "ui/common/qt_text.h"
#include "ui/options/data_exchange.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace halvestine {
namespace {

constexpr int kTargetUpper = 99;
constexpr int kTimeUpper = 600;

constexpr int kButtonBoxes[] = {ids::kIdcRingButtonA, ids::kIdcRingButtonB};

} // namespace

CRingPage::CRingPage(QuizSettings& settings)
    : OptionsPage(ids::kLayoutRingPage), m_values(settings) {
}

CRingPage::~CRingPage() = default;

bool CRingPage::DoDataExchange(bool take) {
    DataExchange dx(take, Window(), Messages());
    dx.Number(Get<QLineEdit>(ids::kIdcRingTarget), m_values.RingTarget);
    dx.Number(Get<QLineEdit>(ids::kIdcRingTime), m_values.RingTime);
    dx.Switch(Get<QCheckBox>(ids::kIdcRingRestOfTime), m_values.RingRestOfTime);
    dx.Switch(Get<QCheckBox>(ids::kIdcRingJackpot), m_values.RingJackpot);
    dx.Switch(Get<QCheckBox>(ids::kIdcRingFalseStarts), m_values.RingFalseStarts);
    dx.Text(Get<QLineEdit>(ids::kIdcRingTeamA), m_values.RingTeamA);
    dx.Text(Get<QLineEdit>(ids::kIdcRingTeamB), m_values.RingTeamB);
    if (!dx.Ok()) {
        return false;
    }
    if (take) {
        m_values.RingButtonA = FormatRingButton(m_chosen[0]);
        m_values.RingButtonB = FormatRingButton(m_chosen[1]);
    } else {
        m_chosen = {SettingsRingButton(m_values, RingTeam::A),
                    SettingsRingButton(m_values, RingTeam::B)};
        ShowButtons();
    }
    return true;
}

bool CRingPage::OnKillActive() {
    if (m_input) {
        m_input->CancelCapture();
    }
    if (!DoDataExchange(true)) {
        return false;
    }
    if (m_chosen[0] == m_chosen[1]) {
        Messages().Show(Window(), std::string(LoadString(ids::kIdsRingSameButton)),
                        MessageIcon::Stop);
        return false;
    }
    return OptionsPage::OnKillActive();
}

void CRingPage::OnInitDialog() {
    if (auto* spin = Get<UpDownControl>(ids::kIdcRingTargetSpin)) {
        spin->SetRange(1, kTargetUpper);
    }
    if (auto* spin = Get<UpDownControl>(ids::kIdcRingTimeSpin)) {
        spin->SetRange(1, kTimeUpper);
    }
    for (const RingTeam team : {RingTeam::A, RingTeam::B}) {
        if (auto* box =
                Get<QLineEdit>(team == RingTeam::A ? ids::kIdcRingTeamA : ids::kIdcRingTeamB)) {
            box->setPlaceholderText(
                TableString(team == RingTeam::A ? ids::kIdsRingTeamA : ids::kIdsRingTeamB));
        }
    }
    m_input = new CRingInput(Window());
    QObject::connect(m_input, &CRingInput::Captured, Window(), [this](const RingButton& button) {
        if (m_choosing) {
            m_chosen[Index(*m_choosing)] = button;
        }
        m_choosing.reset();
        ShowButtons();
    });
    QObject::connect(m_input, &CRingInput::CaptureCancelled, Window(), [this] {
        m_choosing.reset();
        ShowButtons();
    });
    for (const RingTeam team : {RingTeam::A, RingTeam::B}) {
        if (auto* button = Get<QPushButton>(kButtonBoxes[Index(team)])) {
            QObject::connect(button, &QPushButton::clicked, Window(),
                             [this, team] { ChooseButton(team); });
        }
    }
    DoDataExchange(false);
}

void CRingPage::ChooseButton(RingTeam team) {
    if (!m_input) {
        return;
    }
    m_choosing = team;
    m_input->Capture();
    ShowButtons();
}

void CRingPage::ShowButtons() {
    for (const RingTeam team : {RingTeam::A, RingTeam::B}) {
        if (auto* button = Get<QPushButton>(kButtonBoxes[Index(team)])) {
            button->setText(
                m_choosing == team
                    ? TableString(ids::kIdsRingPressPrompt)
                    : (m_input ? m_input->ButtonName(m_chosen[Index(team)]) : QString()));
        }
    }
}

} // namespace halvestine
