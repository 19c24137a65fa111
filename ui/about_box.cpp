#include "ui/about_box.h"

#include "resources/layouts.h"
#include "resources/resource_ids.h"
#include "ui/artwork.h"
#include "ui/dialog_layout.h"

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

CAboutBox::CAboutBox(QWidget* owner, VersionLookup versionLookup)
    : QDialog(owner), lookup(std::move(versionLookup)) {
    const LayoutTable* table = FindLayout(ids::kLayoutAbout);
    if (!table) {
        return;
    }
    setWindowTitle(QString::fromUtf8(table->caption));
    setWindowIcon(MainFrameIcon());
    layout = std::make_unique<DialogLayout>(*table, this, MakeControl);
    setFixedSize(layout->Size());
    for (QWidget* control : layout->Controls()) {
        // An icon control takes the size of its icon, whatever its layout size.
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->pixmap().isNull()) {
            label->resize(kIconSize, kIconSize);
        }
    }
    versionLabel = layout->Get<QLabel>(ids::kIdcVersion);
    okButton = layout->Get<QPushButton>(ids::kIdOk);
    if (okButton) {
        connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    }
    OnInitDialog();
}

CAboutBox::~CAboutBox() = default;

void CAboutBox::OnInitDialog() {
    // The layout's placeholder text never shows: the label is blank until the lookup answers.
    if (versionLabel) {
        versionLabel->setText(QString::fromStdString(version));
    }
    if (lookup) {
        if (const std::optional<std::string> value = lookup(kProductVersionKey)) {
            version = *value;
        }
    }
    if (versionLabel) {
        versionLabel->setText(QString::fromStdString(version));
    }
    if (okButton) {
        okButton->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace halvestine
