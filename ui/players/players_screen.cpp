// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/players/players_screen.h"

#include "core/paragraphs.h"
#include "core/question_markup.h"
#include "resources/accelerators.h"
#include "resources/resource_ids.h"
#include "ui/common/command_router.h"
#include "ui/common/field_labels.h"
#include "ui/common/key_map.h"
#include "ui/common/qt_text.h"
#include "ui/players/fitted_column.h"
#include "ui/players/phase_clock.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <span>

namespace halvestine {
namespace {

// White on black, as a projector shows best; the answer set apart in its own colour.
constexpr QRgb kBackground = 0x000000;
constexpr QRgb kText = 0xffffff;
constexpr QRgb kHeadingText = 0xb0bec5;
constexpr QRgb kAnswerText = 0xffe082;

// Shares of the window: the margin, the clock's width, the heading's height, and the
// question's part of the room when the answer is shown under it.
constexpr int kMarginDivisor = 40;
constexpr double kClockShare = 0.24;
constexpr double kHeadingShare = 0.08;
constexpr double kQuestionShareWithAnswer = 0.55;
// The shares tried when the answer is shown, the usual one first.
constexpr double kQuestionShares[] = {0.55, 0.45, 0.35, 0.25, 0.65};
// An ordinary window's share of the screen it opens on.
constexpr int kWindowPercent = 60;

void SetTextColour(QWidget& widget, QRgb colour) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::WindowText, QColor(colour));
    widget.setPalette(colours);
}

CFittedColumn* MakeColumn(const char* name, QWidget* parent) {
    auto* column = new CFittedColumn(parent);
    column->setObjectName(QLatin1String(name));
    return column;
}

} // namespace

std::string AnswerForPlayers(const std::string& answer) {
    static const QRegularExpression readerField = FieldStart(kReaderFieldLabels);
    static const QRegularExpression shownField = FieldStart(kShownFieldLabels);
    static const QRegularExpression lineBreak(QStringLiteral("\\r?\\n"));
    QStringList shown;
    bool showing = true;
    for (const QString& line : ToQString(answer).split(lineBreak)) {
        if (readerField.match(line).hasMatch()) {
            showing = false;
        } else if (shownField.match(line).hasMatch()) {
            showing = true;
        }
        if (showing) {
            shown << line;
        }
    }
    return shown.join(QStringLiteral("\r\n")).toStdString();
}

QScreen* ChoosePlayersScreen(const QList<QScreen*>& screens, const QScreen* mainScreen,
                             const QString& remembered) {
    const auto other = [mainScreen](const QScreen* screen) { return screen != mainScreen; };
    for (QScreen* screen : screens) {
        if (other(screen) && !remembered.isEmpty() && screen->name() == remembered) {
            return screen;
        }
    }
    // Of the others the leftmost (the topmost of those): the system lists them in no
    // order a user could tell.
    QScreen* chosen = nullptr;
    for (QScreen* screen : screens) {
        const auto place = [](const QScreen* s) {
            return std::pair(s->geometry().x(), s->geometry().y());
        };
        if (other(screen) && (chosen == nullptr || place(screen) < place(chosen))) {
            chosen = screen;
        }
    }
    return chosen;
}

CPlayersScreen::CPlayersScreen(const QuizSettings& settings)
    : m_settings(settings), m_heading(MakeColumn("playersHeading", this)),
      m_question(MakeColumn("playersQuestion", this)), m_answer(MakeColumn("playersAnswer", this)),
      m_clock(new CPhaseClock(this)) {
    setObjectName(QStringLiteral("playersScreen"));
    setWindowTitle(TableString(ids::kIdsPlayersTitle));
    setAttribute(Qt::WA_QuitOnClose, false);
    // The reader goes on at the reader's window: a window manager that gives a new window
    // the keyboard must leave this one without it.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(kBackground));
    colours.setColor(QPalette::WindowText, QColor(kText));
    setPalette(colours);
    setAutoFillBackground(true);
    SetTextColour(*m_heading, kHeadingText);
    SetTextColour(*m_answer, kAnswerText);
    m_heading->SetLargestShare(0.7);
    m_clock->setObjectName(QStringLiteral("playersClock"));
    m_answer->hide();
}

CPlayersScreen::~CPlayersScreen() = default;

void CPlayersScreen::AddCommandActions(const QList<QAction*>& actions) {
    QList<QKeySequence> ownKeys;
    for (const AcceleratorEntry& key : PlayersScreenAccelerators()) {
        auto* action = new QAction(this);
        // As the main window's actions: a held F11 must not flip the screen over and over.
        DescribeCommand(*action, key.command);
        action->setShortcuts(ToKeySequences(key));
        action->setShortcutContext(Qt::WindowShortcut);
        if (key.command == ids::kCmdPlayersFullScreen) {
            connect(action, &QAction::triggered, this, &CPlayersScreen::ToggleFullScreen);
        }
        addAction(action);
        ownKeys << action->shortcuts();
    }
    // The same actions as the main window's: one key, one command, one enable rule. A key
    // the screen keeps for itself is left out, or Qt would find it twice and run neither.
    for (QAction* action : actions) {
        const QList<QKeySequence> keys = action->shortcuts();
        if (std::none_of(keys.begin(), keys.end(),
                         [&ownKeys](const QKeySequence& k) { return ownKeys.contains(k); })) {
            addAction(action);
        }
    }
}

void CPlayersScreen::OpenOn(QScreen* screen) {
    if (screen != nullptr) {
        setScreen(screen);
        setGeometry(screen->geometry());
        showFullScreen();
        return;
    }
    if (!isFullScreen() && !testAttribute(Qt::WA_Resized)) {
        if (const QScreen* own = this->screen()) {
            resize(own->availableGeometry().size() * kWindowPercent / 100);
        }
    }
    show();
}

void CPlayersScreen::ToggleFullScreen() {
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
    }
}

void CPlayersScreen::ToggleBlank() {
    m_blank = !m_blank;
    m_heading->setVisible(!m_blank);
    m_question->setVisible(!m_blank);
    m_clock->setVisible(!m_blank);
    ShowAnswer();
}

void CPlayersScreen::SetQuestion(const ShownQuestion& question) {
    QStringList heading;
    if (!question.tour.empty()) {
        heading << ToQString(TourTitle(question.tour));
    }
    heading << ToQString(FormatString(ids::kIdsPlayersQuestion, question.number));
    if (question.kind.form == QuestionForm::Duplet) {
        heading << TableString(ids::kIdsPlayersDuplet);
    } else if (question.kind.form == QuestionForm::Blitz) {
        heading << TableString(ids::kIdsPlayersBlitz);
    }
    m_heading->SetText(heading.join(TableString(ids::kIdsPlayersHeadingSeparator)));
    // Across a room a paragraph reads as one: the package's own line width means nothing there.
    m_question->SetBlocks(SplitMarkup(FlowParagraphs(question.body), Audience::Players),
                          m_pictureFolder);
    // A new question never keeps the answer of the one before, nor the end of its count.
    SetAnswerText(std::string());
    ClearEndedCount();
}

void CPlayersScreen::SetQuestionText(const std::string& text) {
    m_heading->SetText(QString());
    m_question->SetBlocks(SplitMarkup(FlowParagraphs(text), Audience::Players), m_pictureFolder);
    SetAnswerText(std::string());
    ClearEndedCount();
}

void CPlayersScreen::SetPackageFolder(const std::filesystem::path& folder) {
    m_pictureFolder = folder;
}

void CPlayersScreen::SetAnswerText(const std::string& text) {
    // The controller hands the answer over only when the reader reveals it.
    m_revealedAnswer = text;
    ShowAnswer();
}

void CPlayersScreen::ApplySettings() {
    ShowAnswer();
}

void CPlayersScreen::ShowAnswer() {
    const bool shown = !m_revealedAnswer.empty() && m_settings.PlayersAnswer != 0 && !m_blank;
    if (shown) {
        m_answer->SetBlocks(
            SplitMarkup(FlowParagraphs(AnswerForPlayers(m_revealedAnswer)), Audience::Players),
            m_pictureFolder);
    } else {
        m_answer->SetBlocks({});
    }
    // Asked of the column itself: while the window is hidden no child counts as visible.
    if (shown == m_answer->isHidden()) {
        m_answer->setVisible(shown);
        Arrange();
    }
}

void CPlayersScreen::ShowPhase(const PhasePlan& plan, const PhaseState& state) {
    m_counting = true;
    m_clock->ShowPhase(plan, state);
}

void CPlayersScreen::EndPhases(bool manual) {
    m_counting = false;
    if (manual) {
        m_clock->Clear();
    }
}

void CPlayersScreen::ClearEndedCount() {
    if (!m_counting) {
        m_clock->Clear();
    }
}

void CPlayersScreen::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Closed();
}

void CPlayersScreen::resizeEvent(QResizeEvent* /*event*/) {
    Arrange();
}

void CPlayersScreen::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
    ToggleFullScreen();
}

void CPlayersScreen::Arrange() {
    const int margin = std::max(4, std::min(width(), height()) / kMarginDivisor);
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    const int clockWidth = static_cast<int>(area.width() * kClockShare);
    const int textWidth = area.width() - clockWidth - margin;
    m_clock->setGeometry(area.right() - clockWidth + 1, area.top(), clockWidth, area.height());

    const int headingHeight = static_cast<int>(area.height() * kHeadingShare);
    m_heading->setGeometry(area.left(), area.top(), textWidth, headingHeight);
    const int top = area.top() + headingHeight + margin;
    const int room = area.bottom() + 1 - top;
    if (m_answer->isHidden()) {
        m_question->setGeometry(area.left(), top, textWidth, room);
        return;
    }
    // The answer as large as the room allows, while the question above it stays readable at
    // half the answer's size or more.
    const auto place = [&](double share) {
        const int questionHeight = static_cast<int>(room * share);
        m_question->setGeometry(area.left(), top, textWidth, questionHeight);
        m_answer->setGeometry(area.left(), top + questionHeight + margin, textWidth,
                              room - questionHeight - margin);
    };
    double best = kQuestionShareWithAnswer;
    int bestAnswer = 0;
    for (const double share : kQuestionShares) {
        place(share);
        const int answer = m_answer->FittedPixelSize();
        if (answer > bestAnswer && 2 * m_question->FittedPixelSize() >= answer) {
            best = share;
            bestAnswer = answer;
        }
    }
    place(best);
}

} // namespace halvestine
