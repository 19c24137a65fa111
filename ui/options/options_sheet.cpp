// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/options/options_sheet.h"

#include "resources/layouts.h"
#include "resources/resource_ids.h"
#include "ui/common/qt_text.h"
#include "ui/options/notify_page.h"
#include "ui/options/other_page.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace halvestine {
namespace {

// Tabs over a framed stack of pages, drawn as the style draws a tab widget. The sheet keeps
// the tabs and the stack apart so that a page can refuse to be left before the stack turns.
class SheetPane : public QWidget {
public:
    explicit SheetPane(QWidget* parent)
        : QWidget(parent), m_tabs(new QTabBar(this)), m_stack(new QStackedWidget(this)) {
        m_tabs->setDrawBase(false);
        m_tabs->setExpanding(false);
        QObject::connect(m_tabs, &QTabBar::currentChanged, this, [this] { update(); });
    }

    QTabBar* Tabs() const { return m_tabs; }
    QStackedWidget* Stack() const { return m_stack; }

    void SetPageArea(QSize area) {
        m_pageArea = area;
        updateGeometry();
        Arrange();
    }

    QSize sizeHint() const override {
        const QStyleOptionTabWidgetFrame option = FrameOption();
        const QSize bar = m_tabs->sizeHint();
        const QSize contents(std::max(m_pageArea.width(), bar.width()),
                             m_pageArea.height() + bar.height());
        return style()->sizeFromContents(QStyle::CT_TabWidget, &option, contents, this);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* /*event*/) override { Arrange(); }

    void paintEvent(QPaintEvent* /*event*/) override {
        QStylePainter painter(this);
        QStyleOptionTabWidgetFrame option = FrameOption();
        option.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
    }

    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp pick the next or previous tab.
    void keyPressEvent(QKeyEvent* event) override {
        int step = 0;
        if (event->modifiers() & Qt::ControlModifier) {
            switch (event->key()) {
            case Qt::Key_Tab:
            case Qt::Key_PageDown:
                step = 1;
                break;
            case Qt::Key_Backtab:
            case Qt::Key_PageUp:
                step = -1;
                break;
            default:
                break;
            }
        }
        if (step == 0 || m_tabs->count() == 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        const int count = m_tabs->count();
        m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
    }

private:
    QStyleOptionTabWidgetFrame FrameOption() const {
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        option.shape = QTabBar::RoundedNorth;
        option.tabBarSize = m_tabs->sizeHint();
        option.tabBarRect = m_tabs->geometry();
        option.selectedTabRect =
            m_tabs->tabRect(m_tabs->currentIndex()).translated(m_tabs->geometry().topLeft());
        return option;
    }

    void Arrange() {
        QStyleOptionTabWidgetFrame option = FrameOption();
        m_tabs->setGeometry(style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this));
        option = FrameOption();
        m_stack->setGeometry(
            style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this));
        m_tabs->raise();
    }

    QTabBar* m_tabs;
    QStackedWidget* m_stack;
    QSize m_pageArea;
};

// Room the window system and the sheet's margins take around the pages and buttons.
constexpr int kSheetSlack = 80;

// The pages as they are, or in a scrolling box where a large font would push the sheet past
// the screen's edges.
QWidget* FitOnScreen(SheetPane* pane, int buttonsHeight, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return pane;
    }
    const QSize room = screen->availableGeometry().size() - QSize(kSheetSlack, kSheetSlack) -
                       QSize(0, buttonsHeight);
    const QSize needed = pane->sizeHint();
    if (needed.width() <= room.width() && needed.height() <= room.height()) {
        return pane;
    }
    auto* scroll = new QScrollArea(pane->parentWidget());
    scroll->setFrameShape(QFrame::NoFrame);
    pane->resize(needed);
    scroll->setWidget(pane);
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    scroll->setFixedSize(std::min(needed.width() + bar, room.width()),
                         std::min(needed.height() + bar, room.height()));
    return scroll;
}

} // namespace

CDorvantSheet::CDorvantSheet(std::filesystem::path settingsFile, Start start)
    : m_settingsFile(std::move(settingsFile)) {
    if (start == Start::NewUserTournament) {
        LoadStartSettings(m_settings, m_settingsFile);
    } else {
        LoadSettings(m_settings, m_settingsFile);
    }
}

CDorvantSheet::~CDorvantSheet() {
    if (m_settings.SaveOnExit != 0) {
        SaveSettings(m_settings, m_settingsFile);
    }
}

int CDorvantSheet::DoModal(QWidget* owner, FileChooser& files, MessageBoxes& messages) {
    // Nothing of the sheet is made before it is first asked for.
    if (!m_notifyPage) {
        m_notifyPage = std::make_unique<CNotifyPage>(m_settings);
        m_otherPage = std::make_unique<COtherPage>(m_settings);
    }
    const std::array<OptionsPage*, 2> pages = {m_notifyPage.get(), m_otherPage.get()};

    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("optionsSheet"));
    dialog.setWindowTitle(TableString(ids::kIdsOptionsCaption));

    auto* pane = new SheetPane(&dialog);
    QTabBar* tabs = pane->Tabs();
    QStackedWidget* stack = pane->Stack();
    QSize pageArea;
    for (OptionsPage* page : pages) {
        tabs->addTab(page->Caption());
        pageArea = pageArea.expandedTo(page->PageSize(dialog.font()));
    }
    // Each page's window is built inside its slot the first time it is shown.
    std::array<QWidget*, 2> holders{};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        holders[i] = new QWidget(stack);
        stack->addWidget(holders[i]);
    }
    pane->SetPageArea(pageArea);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);

    auto* column = new QVBoxLayout(&dialog);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(FitOnScreen(pane, buttons->sizeHint().height(), owner));
    column->addWidget(buttons);

    int current = -1;
    const auto activate = [&](int index) {
        {
            const QSignalBlocker quiet(tabs);
            tabs->setCurrentIndex(index);
        }
        stack->setCurrentIndex(index);
        pane->update(); // the frame joins the selected tab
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
        pane->update();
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
    // The handlers above refer to this call's locals; nothing may reach them from here on.
    tabs->disconnect(&dialog);
    buttons->disconnect(&dialog);
    for (OptionsPage* page : pages) {
        page->Destroy();
    }
    return result == QDialog::Accepted ? ids::kIdOk : ids::kIdCancel;
}

} // namespace halvestine
