// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace halvestine {

inline constexpr std::string_view kTrainingsFileName = "trainings.sqlite";

// The values of the environment that say where the user's data lives.
struct DataEnvironment {
    std::string xdgDataHome; // $XDG_DATA_HOME; empty when unset
    std::string home;        // $HOME; empty when unset
};

// This process's XDG_DATA_HOME and HOME.
DataEnvironment ReadDataEnvironment();

// The trainings file of a program at `executable` whose settings are kept in
// `settingsFile` (as the settings chose it): beside the executable when the settings are
// kept there (portable use), otherwise halvestine/trainings.sqlite in the user's data
// folder ($XDG_DATA_HOME, or ~/.local/share); beside the executable when there is no data
// folder either.
std::filesystem::path ChooseTrainingsFile(const std::filesystem::path& executable,
                                          const std::filesystem::path& settingsFile,
                                          const DataEnvironment& environment);

// Creates the missing folders of `file`, each new one for the owner only; an empty result
// when they are there.
std::error_code CreateTrainingsFolder(const std::filesystem::path& file);

} // namespace halvestine
