// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

// Stand-ins for the dialogs and the sound player, so that no window test blocks on a modal
// dialog or makes a sound.

#include "resources/resource_ids.h"
#include "ui/common/file_chooser.h"
#include "ui/common/message_box.h"
#include "ui/common/prompts.h"
#include "ui/main_window/font_chooser.h"
#include "ui/sound/sound_player.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace halvestine::test {

// Answers the file dialog with the prepared answers in turn; with none left it is cancelled.
class FakeFileChooser : public FileChooser {
public:
    std::optional<std::filesystem::path> ChooseFile(QWidget* owner,
                                                    const FileRequest& request) override {
        requests.push_back(request);
        ownerGiven = owner != nullptr;
        if (whileOpen) {
            whileOpen();
        }
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<std::filesystem::path> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::filesystem::path>> answers; // nullopt: cancelled
    std::vector<FileRequest> requests;
    std::function<void()> whileOpen; // runs as if the user took a while in the dialog
    bool ownerGiven = false;         // whether the last dialog had an owner window
};

// Answers the font dialog with the prepared answers in turn; with none left it is cancelled.
class FakeFontChooser : public FontChooser {
public:
    std::optional<QFont> ChooseFont(QWidget* /*owner*/, const QFont& initial) override {
        initials.push_back(initial);
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<QFont> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<QFont>> answers; // nullopt: cancelled
    std::vector<QFont> initials;              // the font each dialog opened with
};

// Records every sound; the files in `missing` fail as a missing file does, telling the error
// handler.
class RecordingSoundPlayer : public SoundPlayer {
public:
    void Play(const std::filesystem::path& file) override {
        played.push_back(file);
        if (missing.count(file) != 0) {
            ReportFailure(file, ids::kIdsSoundFileMissing);
        }
    }
    std::vector<std::filesystem::path> played;
    std::set<std::filesystem::path> missing;
};

// Records every box instead of showing it.
class RecordingMessageBoxes : public MessageBoxes {
public:
    struct Box {
        std::string text;
        MessageIcon icon;
        bool hasOwner;
    };
    void Show(QWidget* owner, const std::string& text, MessageIcon icon) override {
        boxes.push_back({text, icon, owner != nullptr});
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Box& box : boxes) {
            texts.push_back(box.text);
        }
        return texts;
    }
    std::vector<Box> boxes;
};

// Answers the window's small questions with the prepared answers in turn: a text box with
// none left is cancelled, a yes-or-no question answered no.
class FakePrompts : public Prompts {
public:
    struct TextAsked {
        std::string title;
        std::string label;
        std::string initial;
    };
    std::optional<std::string> AskText(QWidget* /*owner*/, const std::string& title,
                                       const std::string& label,
                                       const std::string& initial) override {
        texts.push_back({title, label, initial});
        if (textAnswers.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }
    bool AskYesNo(QWidget* /*owner*/, const std::string& text) override {
        questions.push_back(text);
        if (yesNoAnswers.empty()) {
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::string>> textAnswers; // nullopt: cancelled
    std::deque<bool> yesNoAnswers;
    std::vector<TextAsked> texts;
    std::vector<std::string> questions;
};

} // namespace halvestine::test
