// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/options/options_page.h"

#include "resources/layouts.h"
#include "ui/common/dialog_layout.h"

#include <QCheckBox>
#include <QLineEdit>

#include <limits>

namespace halvestine {
namespace {

const LayoutTable& RequireLayout(int id) {
    const LayoutTable* found = FindLayout(id);
    Q_ASSERT(found != nullptr);
    return *found;
}

} // namespace

OptionsPage::OptionsPage(int layoutId) : m_layout(RequireLayout(layoutId)) {
}

OptionsPage::~OptionsPage() = default;

QString OptionsPage::Caption() const {
    return QString::fromUtf8(m_layout.caption);
}

QSize OptionsPage::PageSize(const QFont& font) const {
    return DialogUnits(font).ToPixels(m_layout.width, m_layout.height);
}

void OptionsPage::Create(QWidget* parent, FileChooser& files, MessageBoxes& messages) {
    m_files = &files;
    m_messages = &messages;
    m_window = new QWidget(parent);
    m_controls = std::make_unique<DialogLayout>(m_layout, m_window);
    m_window->setFixedSize(m_controls->Size());
    for (QWidget* control : m_controls->Controls()) {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // Paths of any length are kept whole.
            edit->setMaxLength(std::numeric_limits<int>::max());
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // A stored 2 is shown half-checked; the user's first click makes it a plain switch.
            QObject::connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
        }
    }
    m_window->show();
    OnInitDialog();
}

void OptionsPage::Destroy() {
    m_controls.reset();
    delete m_window.data();
    m_window = nullptr;
    m_files = nullptr;
    m_messages = nullptr;
}

void OptionsPage::FocusFirstControl() {
    if (!m_controls) {
        return;
    }
    for (std::size_t i = 0; i < m_layout.controls.size(); ++i) {
        QWidget* control = m_controls->Controls()[i];
        if ((m_layout.controls[i].style & kStyleTabStop) && control->isEnabled()) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void OptionsPage::OnSetActive() {
    const bool firstTime = !m_shown;
    m_shown = true;
    // The first time ever, the creation step has just shown the values.
    if (!firstTime) {
        DoDataExchange(false);
    }
}

bool OptionsPage::OnKillActive() {
    return DoDataExchange(true);
}

QWidget* OptionsPage::Control(int id) const {
    return m_controls ? m_controls->Control(id) : nullptr;
}

} // namespace halvestine
