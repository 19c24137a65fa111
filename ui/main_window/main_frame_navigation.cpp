// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project

// The main frame's ways through a package: the recent packages, files dropped on its
// windows, going to a question by its number, the outline and the search.

#include "core/question_lookup.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "training/training_session.h"
#include "ui/common/command_router.h"
#include "ui/common/message_box.h"
#include "ui/common/prompts.h"
#include "ui/common/qt_text.h"
#include "ui/main_window/answer_view.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/question_view.h"
#include "ui/navigation/file_drops.h"
#include "ui/navigation/outline_dock.h"
#include "ui/navigation/outline_model.h"
#include "ui/navigation/recent_menu.h"
#include "ui/navigation/search_bar.h"
#include "ui/players/players_screen.h"
#include "ui/training/training_desk.h"

#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <system_error>

namespace halvestine {
namespace {

// The name a package has in the recent list: its whole path, so that it opens from
// wherever the program starts next.
std::string RecentName(const std::filesystem::path& file) {
    // The error-code overload keeps a failed lookup from throwing; the path then goes in just as
    // it was given. Normalising works on the text alone, so "/packs/old/../a.txt" and
    // "/packs/a.txt" get one name, while links are not resolved.
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(file, error);
    return (error ? file : whole.lexically_normal()).string();
}

} // namespace

// Each call gives a command its number, its action and its enable rule, and the outline also a
// checked state. The lambdas read the members when they run, not here, so a change of package or
// settings needs no new registration.
void CMainFrame::RegisterNavigation() {
    const auto havePackage = [this] { return m_list.GetCount() > 0; };
    for (int place = 0; place < ids::kRecentPackageCount; ++place) {
        // The numbers of the recent commands must run on without a gap: place 2 is
        // kCmdRecentPackage1 + 2 and opens the third entry. The place is captured by value, as the
        // loop variable is gone when the command runs.
        Register(
            ids::kCmdRecentPackage1 + place, [this, place] { ChooseRecent(place); },
            [this, place] {
                // There may be fewer packages than commands, so the bound is tested before the
                // entry is read.
                const std::vector<std::string>& recent = m_sheet.Settings().RecentPackages;
                return place < static_cast<int>(recent.size()) &&
                       CRecentMenu::IsThere(recent[static_cast<std::size_t>(place)]);
            });
    }
    Register(
        ids::kCmdRecentClear, [this] { ClearRecent(); },
        [this] { return !m_sheet.Settings().RecentPackages.empty(); });
    Register(
        ids::kCmdGoToQuestion, [this] { AskGoToQuestion(); }, havePackage);
    // isHidden tells whether the dock itself was put away; isVisible would also be false while the
    // frame is not on screen.
    Register(
        ids::kCmdViewOutline, [this] { ToggleOutline(); }, {},
        [this] { return m_outline != nullptr && !m_outline->isHidden(); });
    Register(
        ids::kCmdFind, [this] { m_searchBar->Open(); }, havePackage);
    Register(
        ids::kCmdFindNext, [this] { m_searchBar->Next(); }, havePackage);
    Register(
        ids::kCmdFindPrevious, [this] { m_searchBar->Previous(); }, havePackage);
}

// Needs the central widget, both panes, the command router and the training desk to exist already,
// since all are used here without a check.
void CMainFrame::CreateNavigation() {
    // The search bar stands over the panes.
    m_searchBar = new CSearchBar(m_list);
    // Taken out rather than replaced: setCentralWidget deletes the widget it finds in place, and
    // the panes with it. The new layout then becomes their way back into the frame.
    QWidget* panes = takeCentralWidget();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_searchBar);
    // The stretch of 1 gives the panes all the spare height; the search bar keeps to its own.
    layout->addWidget(panes, 1);
    setCentralWidget(client);
    connect(m_searchBar, &CSearchBar::HitChosen, this, &CMainFrame::GoToHit);
    // With the bar closed the marks in both panes are brought up to date, and the keys go back to
    // the question pane.
    connect(m_searchBar, &CSearchBar::Closed, this, [this] {
        m_searchBar->MarkHits(*m_questionPane);
        m_searchBar->MarkHits(*m_answerPane);
        m_questionPane->setFocus(Qt::OtherFocusReason);
    });

    const QuizSettings& settings = m_sheet.Settings();
    m_outline = new COutlineDock(m_list, this);
    addDockWidget(Qt::LeftDockWidgetArea, m_outline);
    m_outline->setVisible(settings.Outline != 0);
    // A width of 0 or less means none was kept. Then it is 36 average characters: at 7 pixels
    // each, 252 pixels.
    const int width =
        settings.OutlineWidth > 0 ? settings.OutlineWidth : fontMetrics().averageCharWidth() * 36;
    resizeDocks({m_outline}, {width}, Qt::Horizontal);
    connect(m_outline, &COutlineDock::QuestionChosen, this, &CMainFrame::JumpToQuestion);
    // The dock can also be closed by its own button, past ToggleOutline, so its signal refreshes
    // the command's checked state.
    connect(m_outline, &QDockWidget::visibilityChanged, m_commands, &CommandRouter::Invalidate);
    // The training played with the package shown: its marks stand beside the questions.
    connect(m_training.get(), &CTrainingDesk::SessionChanged, m_outline, &COutlineDock::ShowMarks);
    // The signal tells only of later changes; the session already there has to be shown once by
    // hand.
    m_outline->ShowMarks(m_training->Session());

    m_recent = new CRecentMenu(
        *m_commands, settings.RecentPackages, [this](int place) { ChooseMissingRecent(place); },
        this);

    m_drops = new CFileDrops(
        [this](const std::vector<std::filesystem::path>& files) { OpenDropped(files); }, this);
    m_drops->Watch(*this);
    // In a scrolling widget the viewport lies over the frame's area and receives the drops, so it
    // is watched itself.
    for (QWidget* pane : {static_cast<QWidget*>(m_questionPane->viewport()),
                          static_cast<QWidget*>(m_answerPane->viewport())}) {
        m_drops->Watch(*pane);
    }
    // A window of its own, which gets no events through the frame; it is watched only if it exists
    // by now.
    if (m_playersScreen) {
        m_drops->Watch(*m_playersScreen);
    }
}

// Makes the standard dialogs at the first question asked. Prompts set through SetPrompts before
// that are used instead and stay owned by the caller.
Prompts& CMainFrame::UsedPrompts() {
    if (m_prompts == nullptr) {
        m_ownPrompts = std::make_unique<SystemPrompts>();
        m_prompts = m_ownPrompts.get();
    }
    return *m_prompts;
}

void CMainFrame::ChooseRecent(int place) {
    const std::vector<std::string>& recent = m_sheet.Settings().RecentPackages;
    if (place >= static_cast<int>(recent.size())) {
        return;
    }
    // A copy: opening reorders the list.
    const std::string path = recent[static_cast<std::size_t>(place)];
    // The file can vanish after the menu was last brought up to date, so it is looked for again
    // before opening.
    if (!CRecentMenu::IsThere(path)) {
        ChooseMissingRecent(place);
        return;
    }
    OpenPackage(path);
}

void CMainFrame::ChooseMissingRecent(int place) {
    QuizSettings& settings = m_sheet.Settings();
    if (place >= static_cast<int>(settings.RecentPackages.size())) {
        return;
    }
    // A copy, because the entry it comes from is about to be removed from the list.
    const std::string path = settings.RecentPackages[static_cast<std::size_t>(place)];
    if (UsedPrompts().AskYesNo(this, FormatString(ids::kIdsRecentMissing, path))) {
        RemoveRecentPackage(settings, path);
        SaveRecent();
    }
}

// The position belongs to the first entry, so it goes with the list; -1 is what ReopenLastPackage
// passes over.
void CMainFrame::ClearRecent() {
    m_sheet.Settings().RecentPackages.clear();
    m_sheet.Settings().RecentPosition = -1;
    SaveRecent();
}

void CMainFrame::RememberPackage(const std::filesystem::path& file) {
    if (file.empty() || m_quiz.PackagePath() != file) {
        return; // not opened: the list stays as it was
    }
    // Kept in the very spelling that enters the list, as QuestionShown compares the two as plain
    // strings.
    m_recentShown = RecentName(file);
    QuizSettings& settings = m_sheet.Settings();
    AddRecentPackage(settings, m_recentShown);
    settings.RecentPosition = m_list.GetPosition();
    SaveRecent();
}

void CMainFrame::SaveRecent() {
    // Kept at once, so that the list survives a crash and a run that saves nothing at exit;
    // a failure here is told by the save at exit, not at every package.
    SaveRecentPackages(m_sheet.Settings(), m_sheet.SettingsFile());
    // There is no menu until CreateNavigation has run.
    if (m_recent != nullptr) {
        m_recent->Update();
    }
    m_commands->Invalidate();
}

void CMainFrame::ReopenLastPackage() {
    const QuizSettings& settings = m_sheet.Settings();
    if (settings.ReopenLast == 0 || settings.RecentPackages.empty() ||
        !CRecentMenu::IsThere(settings.RecentPackages.front())) {
        return;
    }
    // Both are copied before opening, because RememberPackage reorders the list and overwrites
    // RecentPosition with the place the package opens at.
    const int position = settings.RecentPosition;
    const std::string path = settings.RecentPackages.front();
    OpenPackage(path);
    // The file may have failed to open or have grown shorter since: with 40 kept and only 30
    // questions now, the package stays where it opened. A position of -1 also stays there.
    if (m_quiz.PackagePath() == std::filesystem::path(path) && position >= 0 &&
        position < m_list.GetCount()) {
        JumpToQuestion(position);
    }
}

// Asks until a question is found or the dialog is called off, which comes back as an empty
// optional and changes nothing.
void CMainFrame::AskGoToQuestion() {
    std::string typed;
    while (true) {
        const std::optional<std::string> answer =
            UsedPrompts().AskText(this, std::string(LoadString(ids::kIdsGoToTitle)),
                                  std::string(LoadString(ids::kIdsGoToPrompt)), typed);
        if (!answer) {
            return;
        }
        typed = *answer;
        const QuestionLookup found = FindQuestion(m_list, typed);
        if (found.index >= 0) {
            JumpToQuestion(found.index);
            return;
        }
        // Asked again with what was typed, so that a slip is mended, not typed anew.
        m_messages.Show(this, found.error, MessageIcon::Warning);
    }
}

// The common way for the outline, the search, the typed number and the reopened package. Valid
// indexes run from 0 to the count less one, so the introduction at -1 is not reached from here.
void CMainFrame::JumpToQuestion(int index) {
    if (index < 0 || index >= m_list.GetCount()) {
        return;
    }
    // Stopped by hand: no sound and no answer follow.
    m_timer.StopTimer(true);
    m_quiz.GoToQuestion(index);
}

void CMainFrame::GoToHit(const SearchHit& hit) {
    JumpToQuestion(hit.question);
}

void CMainFrame::ToggleOutline() {
    m_outline->setVisible(m_outline->isHidden());
    // Read again after the switch: only an outline just opened is told the current question.
    if (!m_outline->isHidden()) {
        m_outline->ShowCurrent(m_list.GetPosition());
    }
}

void CMainFrame::OpenDropped(const std::vector<std::filesystem::path>& files) {
    if (files.empty()) {
        return;
    }
    // One package is shown at a time: of three files dropped, the message names the first and only
    // that one is opened.
    if (files.size() > 1) {
        m_messages.Show(this, FormatString(ids::kIdsDropSeveral, files.front().string()),
                        MessageIcon::Information);
    }
    OpenPackage(files.front());
}

// The outline is rebuilt before the current question is set in it. The null checks let a package
// be shown before CreateNavigation has made the parts.
void CMainFrame::PackageShown() {
    if (m_outline != nullptr) {
        m_outline->Reset(m_sheet.Settings().QuestionWord);
        m_outline->ShowCurrent(m_list.GetPosition());
    }
    if (m_searchBar != nullptr) {
        m_searchBar->SetCurrentQuestion(m_list.GetPosition());
        m_searchBar->PackageChanged();
    }
    m_commands->Invalidate();
}

void CMainFrame::QuestionShown() {
    const int position = m_list.GetPosition();
    if (m_outline != nullptr) {
        m_outline->ShowCurrent(position);
    }
    if (m_searchBar != nullptr) {
        m_searchBar->SetCurrentQuestion(position);
        m_searchBar->MarkHits(*m_questionPane);
    }
    QuizSettings& settings = m_sheet.Settings();
    // RecentPosition speaks for the first entry alone. If the package shown was cleared or removed
    // from the list, another may stand first, and storing position 7 would send that one to the
    // wrong question at the next start. This changes the settings in memory only;
    // SaveRecentPackages writes them.
    if (!m_recentShown.empty() && !settings.RecentPackages.empty() &&
        settings.RecentPackages.front() == m_recentShown) {
        settings.RecentPosition = position;
    }
}

// Marks the answer pane alone; QuestionShown has seen to the other one.
void CMainFrame::AnswerShown() {
    if (m_searchBar != nullptr) {
        m_searchBar->MarkHits(*m_answerPane);
    }
}

void CMainFrame::RememberNavigation() {
    QuizSettings& settings = m_sheet.Settings();
    if (m_outline != nullptr) {
        settings.Outline = m_outline->isHidden() ? 0 : 1;
        // A hidden dock leaves the last kept width as it was, so the outline comes back as wide as
        // before.
        if (!m_outline->isHidden()) {
            settings.OutlineWidth = m_outline->width();
        }
    }
    if (m_searchBar != nullptr) {
        m_searchBar->Search().Stop();
    }
    // Where the package opened in this run stood, for the next start; a run that opened
    // none leaves the file alone.
    if (!m_recentShown.empty()) {
        SaveRecentPackages(settings, m_sheet.SettingsFile());
    }
}

} // namespace halvestine
