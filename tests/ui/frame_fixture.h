// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

// A real main frame on the offscreen platform, with the dialogs and sounds answered by fakes.
// The tests find the window's parts by their object names, as a user finds them by sight.

#include "core/windows1251.h"
#include "resources/resource_ids.h"
#include "settings/quiz_settings.h"
#include "tests/ui/fakes.h"
#include "ui/main_window/answer_view.h"
#include "ui/main_window/frame_status_bar.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/question_view.h"
#include "ui/main_window/timer_progress.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace halvestine::test {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settingsFile = Path("halvestine.cfg");
    }
    void TearDown() override { frame.reset(); }

    std::filesystem::path Path(const std::string& name) const {
        return std::filesystem::path(dir.path().toStdString()) / name;
    }

    // The settings file the frame reads when it starts.
    void WriteSettings(const QuizSettings& settings) const {
        ASSERT_TRUE(SaveSettings(settings, settingsFile));
    }

    // Constructs the frame and runs the program's start-up steps on it.
    void Start() {
        frame = std::make_unique<CMainFrame>(settingsFile, files, sounds, messages);
        frame->SetFontChooser(fonts);
        ASSERT_TRUE(frame->Create());
        frame->ShowAtStart();
        Idle();
    }

    // Lets the event loop run for a while, as it does between the user's actions.
    static void Idle(int milliseconds = 20) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Presses a key on the widget that has the keyboard focus, then lets the loop run.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        Idle();
    }

    // A key held down on `target` (the widget with the focus when none): one press, then
    // presses that the keyboard repeats, then the release.
    static void Hold(Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats = 8,
                     QWidget* target = nullptr) {
        QWidget* to = target != nullptr ? target : QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        for (int i = 0; i <= repeats; ++i) {
            const bool repeated = i > 0;
            if (repeated) {
                QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(), true);
                QApplication::sendEvent(to, &up);
            }
            QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(), repeated);
            QApplication::sendEvent(to, &down);
            Idle(2);
        }
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(to, &up);
        Idle();
    }

    // Writes a package from UTF-8 lines, stored as Windows-1251 with CR LF.
    std::filesystem::path WritePackage(const std::string& name,
                                       const std::vector<std::string>& lines) const {
        const std::filesystem::path file = Path(name);
        std::ofstream out(file, std::ios::binary);
        for (const std::string& line : lines) {
            out << EncodeWindows1251(line) << "\r\n";
        }
        return file;
    }

    // Opens a package through the open command, the dialog answered with the file.
    void Open(const std::filesystem::path& file) {
        files.answers.push_back(file);
        ASSERT_TRUE(frame->RunCommand(ids::kCmdFileOpen));
        Idle();
    }

    template <typename T> T* Find(const QString& name) const {
        T* found = frame->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QAction* Action(int command) const { return Find<QAction>(QString::number(command)); }
    // Popup `index` of the menu bar.
    QMenu* Popup(int index) const {
        const QList<QAction*> titles = frame->menuBar()->actions();
        return index < titles.size() ? titles[index]->menu() : nullptr;
    }
    CQuestionView* QuestionPane() const { return Find<CQuestionView>("questionPane"); }
    CAnswerView* AnswerPane() const { return Find<CAnswerView>("answerPane"); }
    QToolBar* Toolbar() const { return Find<QToolBar>("toolbar"); }
    QToolBar* QuestionBand() const { return Find<QToolBar>("questionBand"); }
    QToolBar* TimerBand() const { return Find<QToolBar>("timerBand"); }
    CFrameStatusBar* StatusBar() const { return Find<CFrameStatusBar>("statusBar"); }
    QLabel* StatusText() const { return Find<QLabel>(QString::number(ids::kIdcStatusText)); }
    QPushButton* StepButton() const {
        return Find<QPushButton>(QString::number(ids::kIdcStepButton));
    }
    QPushButton* TimerButton() const {
        return Find<QPushButton>(QString::number(ids::kIdcTimerButton));
    }
    CTimerProgress* TimerProgress() const {
        return Find<CTimerProgress>(QString::number(ids::kIdcTimerProgress));
    }
    // The one-second timer 101.
    QTimer* Tick() const { return Find<QTimer>(QString::number(ids::kTimerQuestion)); }

    QTemporaryDir dir;
    std::filesystem::path settingsFile;
    FakeFileChooser files;
    FakeFontChooser fonts;
    RecordingSoundPlayer sounds;
    RecordingMessageBoxes messages;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace halvestine::test
