// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace halvestine {

// Plays the question timer's warning sounds. The frame gets one through its constructor, so
// that tests can record what would have sounded.
class SoundPlayer {
public:
    // Told, in Russian, of every sound that could not be played.
    using ErrorHandler = std::function<void(const std::string& message)>;

    virtual ~SoundPlayer() = default;

    // Plays a sound file, or a built-in signal by its resource path (resources/sounds.h),
    // asynchronously; a new sound stops the one before. A sound that cannot be played gives the
    // system's default sound instead, and the error handler hears why.
    virtual void Play(const std::filesystem::path& file) = 0;

    // The window sets this to show the failure in its status bar.
    void SetErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }

protected:
    // Hands "Не удалось воспроизвести звук: <file>: <reason>" to the error handler; `reason` is
    // the number of the reason's text in the string table.
    void ReportFailure(const std::filesystem::path& file, int reason) const;

private:
    ErrorHandler m_errorHandler;
};

std::unique_ptr<SoundPlayer> MakeSystemSoundPlayer();

// Keeps the multimedia back end's notes to its own developers («>>>> listing codecs»), which
// it writes as debug messages of the default category, off the terminal; its warnings and
// every other message stay, and QT_LOGGING_RULES can still bring the notes back.
void QuietMultimediaChatter();

// The folder of the installed copies of the built-in signals: beside the program's own
// installation, else in the system's data folders; empty when there is none (a build tree).
std::filesystem::path InstalledSignalsFolder();

} // namespace halvestine
