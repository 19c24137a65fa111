// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/documents/about_box.h"

#include "resources/layouts.h"
#include "resources/resource_ids.h"
#include "ui/common/artwork.h"
#include "ui/common/dialog_layout.h"
#include "ui/common/qt_text.h"

#include <QLabel>
#include <QPushButton>

namespace halvestine {
namespace {

constexpr int kIconSize = 32;

QWidget* MakeControl(const ControlEntry& control, QWidget* parent) {
    if (control.kind != ControlKind::Icon) {
        return nullptr;
    }
    auto* icon = new QLabel(parent);
    icon->setPixmap(MainFrameIcon().pixmap(kIconSize, kIconSize));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return icon;
}

} // namespace

CAboutBox::CAboutBox(QWidget* owner, const QString& version) : QDialog(owner) {
    const LayoutTable* table = FindLayout(ids::kLayoutAbout);
    if (!table) {
        return;
    }
    setWindowTitle(ToQString(table->caption));
    setWindowIcon(MainFrameIcon());
    m_layout = std::make_unique<DialogLayout>(*table, this, MakeControl);
    setFixedSize(m_layout->Size());
    for (QWidget* control : m_layout->Controls()) {
        // An icon control takes the size of its icon, whatever its layout size.
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->pixmap().isNull()) {
            label->resize(kIconSize, kIconSize);
        }
    }
    // The layout's placeholder never shows: the label holds the version, or nothing.
    if (auto* versionLabel = m_layout->Get<QLabel>(ids::kIdcVersion)) {
        versionLabel->setText(version);
    }
    if (auto* ok = m_layout->Get<QPushButton>(ids::kIdOk)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        ok->setFocus(Qt::OtherFocusReason);
    }
}

CAboutBox::~CAboutBox() = default;

} // namespace halvestine
