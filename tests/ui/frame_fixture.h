#pragma once

// A real main frame on the offscreen platform, with the dialogs and sounds answered by fakes.

#include "core/windows1251.h"
#include "tests/ui/fakes.h"
#include "ui/file_chooser.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/question_view.h"
#include "ui/sound_player.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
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

    // Constructs the frame and runs the program's start-up steps on it.
    void Start() {
        frame = std::make_unique<CMainFrame>(settingsFile, files, sounds, messages);
        ASSERT_TRUE(frame->Create());
        frame->Quiz().UpdateTitle();
        frame->show();
        frame->activateWindow();
        frame->QuestionPane()->setFocus(Qt::OtherFocusReason);
        Idle();
    }

    // Lets the event loop go idle once, as it does between the user's actions.
    static void Idle(int milliseconds = 20) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Presses a key on the widget that has the keyboard focus, then lets the loop go idle.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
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
        ASSERT_TRUE(frame->RunCommand(57601));
        Idle();
    }

    QTemporaryDir dir;
    std::filesystem::path settingsFile;
    FakeFileChooser files;
    RecordingSoundPlayer sounds;
    RecordingMessageBoxes messages;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace halvestine::test
