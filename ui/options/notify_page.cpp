// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/options/notify_page.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/dialog_layout.h"
#include "ui/common/file_chooser.h"
#include "ui/common/message_box.h"
#include "ui/common/qt_text.h"
#include "ui/options/data_exchange.h"
#include "ui/sound/sound_player.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace halvestine {
namespace {

// The arrows step within this range; typed numbers are not limited by it.
constexpr int kSpinLower = 1;
constexpr int kSpinUpper = 999;
// The arrows whose range is set when the page opens.
constexpr int kSpins[] = {ids::kIdcSpin1, ids::kIdcSpin2, ids::kIdcSpin3};

constexpr const char* kSoundExtension = ".wav";

// The controls that follow a warning's switch; the rest of the page is always enabled.
struct Dependent {
    // The control's id, and the setting whose value decides whether it is enabled. A pointer to
    // member lets one loop serve all the warnings.
    int control;
    int QuizSettings::*onSwitch;
};
// The second time and its arrows are left out, so they stay enabled whatever the switches say;
// OnKillActive measures both other times against that time.
constexpr Dependent kDependents[] = {
    {ids::kIdcTime1, &QuizSettings::Notification1},
    {ids::kIdcSpin1, &QuizSettings::Notification1},
    {ids::kIdcSound1, &QuizSettings::Notification1},
    {ids::kIdcBrowse1, &QuizSettings::Notification1},
    {ids::kIdcSound2, &QuizSettings::Notification2},
    {ids::kIdcBrowse2, &QuizSettings::Notification2},
    {ids::kIdcTime3, &QuizSettings::Notification3},
    {ids::kIdcSpin3, &QuizSettings::Notification3},
    {ids::kIdcSound3, &QuizSettings::Notification3},
    {ids::kIdcBrowse3, &QuizSettings::Notification3},
};

constexpr int kSwitches[] = {ids::kIdcNotification1, ids::kIdcNotification3,
                             ids::kIdcNotification2};

struct BrowseButton {
    int button;
    // The setting that the button's choice goes into.
    std::string QuizSettings::*sound;
};
constexpr BrowseButton kBrowseButtons[] = {
    {ids::kIdcBrowse1, &QuizSettings::Sound1},
    {ids::kIdcBrowse2, &QuizSettings::Sound2},
    {ids::kIdcBrowse3, &QuizSettings::Sound3},
};

constexpr int kSoundBoxes[] = {ids::kIdcSound1, ids::kIdcSound2, ids::kIdcSound3};

std::string Message(int id) {
    return std::string(LoadString(id));
}

} // namespace

CNotifyPage::CNotifyPage(QuizSettings& settings)
    : OptionsPage(ids::kLayoutNotifyPage), m_values(settings) {
}

// The one list of controls and settings, used both for filling and for taking. Its order decides
// what a bad number leaves behind: if the first time fails, the first and third switches are
// already taken, while the times, the second switch and the sounds keep their stored values.
bool CNotifyPage::DoDataExchange(bool take) {
    DataExchange dx(take, Window(), Messages());
    dx.Switch(Get<QCheckBox>(ids::kIdcNotification1), m_values.Notification1);
    dx.Switch(Get<QCheckBox>(ids::kIdcNotification3), m_values.Notification3);
    dx.Number(Get<QLineEdit>(ids::kIdcTime1), m_values.Time1);
    dx.Number(Get<QLineEdit>(ids::kIdcTime2), m_values.Time2);
    dx.Number(Get<QLineEdit>(ids::kIdcTime3), m_values.Time3);
    dx.Switch(Get<QCheckBox>(ids::kIdcNotification2), m_values.Notification2);
    dx.Text(Get<QLineEdit>(ids::kIdcSound1), m_values.Sound1);
    dx.Text(Get<QLineEdit>(ids::kIdcSound2), m_values.Sound2);
    dx.Text(Get<QLineEdit>(ids::kIdcSound3), m_values.Sound3);
    return dx.Ok();
}

void CNotifyPage::OnInitDialog() {
    // The controls are filled before anything is connected to them.
    DoDataExchange(false);
    for (const int id : kSpins) {
        if (auto* spin = Get<UpDownControl>(id)) {
            spin->SetRange(kSpinLower, kSpinUpper);
        }
    }
    UpdateControlStates();
    // An empty box plays the program's own signal, and says so.
    for (const int id : kSoundBoxes) {
        if (auto* box = Get<QLineEdit>(id)) {
            box->setPlaceholderText(TableString(ids::kIdsBuiltInSignal));
        }
    }

    for (const int id : kSwitches) {
        if (auto* box = Get<QCheckBox>(id)) {
            // Connected to clicked, which a change made by code does not send. Filling the page
            // therefore does not start a taking halfway through, when the later boxes still hold
            // old values.
            QObject::connect(box, &QCheckBox::clicked, Window(), [this] { UpdateControlStates(); });
        }
    }
    for (const BrowseButton& browse : kBrowseButtons) {
        if (auto* button = Get<QPushButton>(browse.button)) {
            // A reference to the setting itself, kept by the button's handler, so BrowseSound
            // reads and writes the page's value directly.
            std::string& sound = m_values.*browse.sound;
            QObject::connect(button, &QPushButton::clicked, Window(),
                             [this, &sound] { BrowseSound(sound); });
        }
    }
    if (auto* button = Get<QPushButton>(ids::kIdcTournamentWarnings)) {
        QObject::connect(button, &QPushButton::clicked, Window(),
                         [this] { SetTournamentWarnings(); });
    }
}

void CNotifyPage::SetTournamentWarnings() {
    // Qualified because the method's own name hides the free function.
    halvestine::SetTournamentWarnings(m_values);
    // Shown before the states are updated: on a shown page UpdateControlStates takes from the
    // boxes, and would otherwise put their old contents over the new values.
    DoDataExchange(false);
    UpdateControlStates();
}

void CNotifyPage::UpdateControlStates() {
    // While the page is shown, the click that led here is still only in the box, so it is taken
    // first. Otherwise the states come from the stored values alone.
    if (m_shown) {
        // After a failed taking the message has been shown; the states follow what was taken.
        DoDataExchange(true);
    }
    for (const Dependent& dependent : kDependents) {
        if (QWidget* control = Control(dependent.control)) {
            control->setEnabled(m_values.*dependent.onSwitch != 0);
        }
    }
}

// False refuses to leave the page. The values are checked only after a complete taking, since a
// partial one would compare new times with old ones.
bool CNotifyPage::OnKillActive() {
    // The exchange has already shown its message and put the focus in the box.
    if (!DoDataExchange(true)) {
        return false;
    }
    // The first time must be less than the second, and equal is refused too: 10 and 10 do not
    // pass, 9 and 10 do. A warning that is switched off is not checked, so its time may be any
    // number.
    if (m_values.Notification1 != 0 && m_values.Time1 >= m_values.Time2) {
        Messages().Show(Window(), Message(ids::kIdsFirstWarningTooLate), MessageIcon::Stop);
        return false;
    }
    // The same rule on the other side: the second time must be less than the third, whether or not
    // the second warning is on.
    if (m_values.Notification3 != 0 && m_values.Time2 >= m_values.Time3) {
        Messages().Show(Window(), Message(ids::kIdsSecondWarningTooEarly), MessageIcon::Stop);
        return false;
    }
    return true;
}

void CNotifyPage::BrowseSound(std::string& sound) {
    if (m_shown) {
        // Takes a path typed but not stored yet. `sound` refers to one of the page's values, so it
        // changes with this call and the chooser starts from what the box shows.
        DoDataExchange(true);
    }
    FileRequest request;
    request.filter = std::string(LoadString(ids::kIdsSoundFilter));
    request.defaultExtension = kSoundExtension;
    // Beside the sound chosen before, or among the program's own signals.
    request.initialFile = sound;
    if (sound.empty()) {
        request.initialFolder = InstalledSignalsFolder();
    }
    // A name without a file behind it is accepted too.
    request.mustExist = false;
    const std::optional<std::filesystem::path> chosen = Files().ChooseFile(Window(), request);
    // Cancelling leaves the boxes as they are, a wrong number included; what was taken above stays
    // taken.
    if (!chosen) {
        return;
    }
    sound = chosen->string();
    if (m_shown) {
        // Also puts back what a failed taking above did not reach.
        DoDataExchange(false);
    }
}

} // namespace halvestine
