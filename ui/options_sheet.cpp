#include "ui/options_sheet.h"

#include "resources/layouts.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/dialog_layout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace halvestine {

CDorvantSheet::CDorvantSheet(std::filesystem::path file) : settingsFile(std::move(file)) {
    LoadSettings();
}

CDorvantSheet::~CDorvantSheet() {
    if (settings.SaveOnExit != 0) {
        SaveSettings();
    }
}

void CDorvantSheet::LoadSettings() {
    halvestine::LoadSettings(settings, settingsFile);
}

bool CDorvantSheet::SaveSettings() {
    return halvestine::SaveSettings(settings, settingsFile);
}

std::string CDorvantSheet::GetWarningSound(int k) const {
    return halvestine::GetWarningSound(settings, k);
}

int CDorvantSheet::DoModal(QWidget* owner, FileChooser& files, MessageBoxes& messages) {
    const std::array<OptionsPage*, 2> pages = {&notifyPage, &otherPage};

    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("optionsSheet"));
    const std::string_view caption = LoadString(ids::kIdsOptionsCaption);
    dialog.setWindowTitle(
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    dialog.setFont(LayoutFont(pages[0]->Layout()));

    auto* tabs = new QTabBar(&dialog);
    tabs->setObjectName(QStringLiteral("optionsTabs"));
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    auto* stack = new QStackedWidget(&dialog);
    stack->setFrameShape(QFrame::StyledPanel);
    QSize pageArea;
    for (OptionsPage* page : pages) {
        tabs->addTab(page->Caption());
        pageArea = pageArea.expandedTo(page->PageSize());
    }
    // Each page's window is built inside its slot the first time it is shown.
    std::array<QWidget*, 2> holders{};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        holders[i] = new QWidget(stack);
        stack->addWidget(holders[i]);
    }
    const int frame = stack->frameWidth();
    stack->setFixedSize(pageArea + QSize(2 * frame, 2 * frame));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);

    auto* column = new QVBoxLayout(&dialog);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setSpacing(0);
    column->addWidget(tabs);
    column->addWidget(stack);
    column->addSpacing(column->contentsMargins().top());
    column->addWidget(buttons);

    int current = -1;
    const auto activate = [&](int index) {
        {
            const QSignalBlocker quiet(tabs);
            tabs->setCurrentIndex(index);
        }
        stack->setCurrentIndex(index);
        current = index;
        OptionsPage* page = pages[static_cast<std::size_t>(index)];
        if (page->Window() == nullptr) {
            page->Create(holders[static_cast<std::size_t>(index)], files, messages);
        }
        page->OnSetActive();
    };

    QObject::connect(tabs, &QTabBar::currentChanged, &dialog, [&](int index) {
        if (index == current || index < 0) {
            return;
        }
        // The tab stays on the page being left until that page agrees to go.
        const int leaving = current;
        {
            const QSignalBlocker quiet(tabs);
            tabs->setCurrentIndex(leaving);
        }
        if (!pages[static_cast<std::size_t>(leaving)]->OnKillActive()) {
            return;
        }
        activate(index);
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (!pages[static_cast<std::size_t>(current)]->OnKillActive()) {
            return;
        }
        for (OptionsPage* page : pages) {
            if (page->Window() != nullptr && page->IsShown()) {
                page->DoDataExchange(true);
            }
        }
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    activate(0);
    pages[0]->FocusFirstControl();
    const int result = dialog.exec();
    for (OptionsPage* page : pages) {
        page->Destroy();
    }
    return result == QDialog::Accepted ? ids::kIdOk : ids::kIdCancel;
}

} // namespace halvestine
