// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>

namespace halvestine {

// What the command line `halvestine [-h|--help] [-v|--version] [ФАЙЛ]` asks for.
struct CommandLine {
    enum class Outcome {
        Run,   // start the window, opening `package` when one is named
        Print, // print `text` on standard output and end with exit code 0
        Fail,  // print `text` on standard error and end with exit code 1
    } outcome = Outcome::Run;
    std::string text;
    std::optional<std::filesystem::path> package; // absolute
};

// Reads the arguments (the program's path first). --help wins over --version, and both win
// over a mistake elsewhere on the line, so that they answer even beside options meant for Qt.
CommandLine ParseCommandLine(const QStringList& arguments);

// Whether Qt may find a window system to start on: a platform named in the environment or on
// the line, or an X or Wayland display. Without one Qt aborts as the application is made, so
// a mistake on the line must be told before that.
bool MayReachWindowSystem(const QStringList& arguments);

// Prints the text of a Print or Fail outcome and returns the exit code it calls for.
int PrintCommandLineOutcome(const CommandLine& line);

} // namespace halvestine
