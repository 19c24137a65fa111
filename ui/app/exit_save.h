// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <filesystem>

class QWidget;

namespace halvestine {

class MessageBoxes;
struct QuizSettings;

// With SaveOnExit on, writes the settings to `file` now (creating its folder on the first
// save), as the options sheet closes with OK, so that a crash later loses nothing; when that
// fails, shows over `owner` the same box as at the end of the run. False after a failure.
bool SaveSettingsNow(const QuizSettings& settings, const std::filesystem::path& file,
                     MessageBoxes& messages, QWidget* owner);

// As the options sheet closes with OK: SaveSettingsNow, except that when the user has just
// turned SaveOnExit off, that switch alone is written, so that the choice holds at the next
// start.
bool SaveSettingsAtOk(const QuizSettings& settings, bool saveOnExitWasOn,
                      const std::filesystem::path& file, MessageBoxes& messages, QWidget* owner);

// The end of the run: with SaveOnExit on, writes the settings to `file` (creating its folder
// on the first save) and, when that fails, shows a box naming the file and the reason, so
// that nothing is lost without a word. The settings are left with nothing more to write when
// the options sheet is destroyed. False after a failure.
bool SaveSettingsAtExit(QuizSettings& settings, const std::filesystem::path& file,
                        MessageBoxes& messages);

} // namespace halvestine
