// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/trainings_file.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace halvestine {

DataEnvironment ReadDataEnvironment() {
    DataEnvironment environment;
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) {
        environment.xdgDataHome = xdg;
    }
    if (const char* home = std::getenv("HOME")) {
        environment.home = home;
    }
    return environment;
}

std::filesystem::path ChooseTrainingsFile(const std::filesystem::path& executable,
                                          const std::filesystem::path& settingsFile,
                                          const DataEnvironment& environment) {
    const std::filesystem::path beside = executable.parent_path() / kTrainingsFileName;
    // The settings already decided whether this copy is portable; the trainings follow them
    // rather than deciding again.
    if (!executable.empty() && settingsFile.parent_path() == executable.parent_path()) {
        return beside;
    }
    // Relative values are ignored, as the XDG rules say.
    std::filesystem::path folder;
    if (std::filesystem::path xdg = environment.xdgDataHome; xdg.is_absolute()) {
        folder = xdg;
    } else if (std::filesystem::path home = environment.home; home.is_absolute()) {
        folder = home / ".local" / "share";
    } else {
        return beside;
    }
    return folder / "halvestine" / kTrainingsFileName;
}

std::error_code CreateTrainingsFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path level = folder; !level.empty() && level != level.root_path();
         level = level.parent_path()) {
        struct stat status {};
        if (::stat(level.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) {
                return std::make_error_code(std::errc::not_a_directory);
            }
            break;
        }
        if (errno != ENOENT) {
            return {errno, std::generic_category()};
        }
        missing.push_back(level);
    }
    // One level at a time, so that each new level gets the owner-only mode.
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (::mkdir(level->c_str(), 0700) != 0 && errno != EEXIST) {
            return {errno, std::generic_category()};
        }
    }
    return {};
}

} // namespace halvestine
