// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_list.h"
#include "core/quiz_controller.h"

#include <QObject>

#include <filesystem>

class QWidget;

namespace halvestine {

// How long a package may take to read before the progress box appears.
inline constexpr int kLoadProgressDelayMs = 300;

// Reads packages on a thread of their own, so that the window goes on painting and its timer
// ticking while a large or slow file is read. Until the reading has taken a moment the
// window takes no input; after that a modal progress box shows how far it has come and can
// call it off. The object is named "packageLoader".
class CPackageLoader : public QObject {
    Q_OBJECT
public:
    using Reader = QuizController::PackageReader;

    // The progress box opens over `owner`. Without a reader, CQuestionList::Load reads.
    explicit CPackageLoader(QWidget* owner, Reader reader = {});

    // Reads as the reader does and returns what it returns; what it throws is thrown here,
    // PackageLoadCancelled too when the user calls the reading off, even after its last
    // block. The list changes only when the reading succeeds and is not called off.
    bool Load(CQuestionList& list, const std::filesystem::path& path, const LoadOptions& options);

    void SetReader(Reader reader);
    void SetDialogDelay(int milliseconds);

private:
    QWidget* m_owner;
    Reader m_reader;
    int m_delayMs = kLoadProgressDelayMs;
};

} // namespace halvestine
