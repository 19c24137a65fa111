// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/load_progress_dialog.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/qt_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvestine {
namespace {

// The bar counts in thousandths: a file's size in bytes does not fit its int range.
constexpr int kBarSteps = 1000;

} // namespace

CLoadProgressDialog::CLoadProgressDialog(QWidget* owner, const QString& fileName)
    : QDialog(owner), m_bar(new QProgressBar(this)) {
    setObjectName(QStringLiteral("loadProgress"));
    setWindowTitle(TableString(ids::kIdsAppTitle));
    auto* label = new QLabel(
        QString::fromStdString(FormatString(ids::kIdsReadingPackage, fileName.toStdString())),
        this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    m_bar->setObjectName(QStringLiteral("loadProgressBar"));
    m_bar->setRange(0, kBarSteps);
    m_bar->setValue(0);
    m_bar->setTextVisible(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel =
        buttons->addButton(TableString(ids::kIdsReadingCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("loadCancel"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addWidget(m_bar);
    column->addWidget(buttons);
    // Wide enough for a long file name on a few lines, in the desktop's font.
    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
}

void CLoadProgressDialog::SetProgress(std::uint64_t done, std::uint64_t total) {
    const std::uint64_t steps = total == 0 ? 0 : std::min(done, total) * kBarSteps / total;
    m_bar->setValue(static_cast<int>(steps));
}

} // namespace halvestine
