// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "settings/settings_location.h"

#include "settings/quiz_settings.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace halvestine {
namespace {

// Saving replaces the file through a new file in the same folder, so the folder must take a
// new file as well; and a file without any write bit stays as it is even for root.
bool CanReplace(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return false;
    }
    const std::filesystem::path folder = file.parent_path();
    return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The user's configuration folder; relative values are ignored, as the XDG rules say.
std::filesystem::path ConfigFolder(const SettingsEnvironment& environment) {
    const std::filesystem::path xdg = environment.xdgConfigHome;
    if (xdg.is_absolute()) {
        return xdg;
    }
    const std::filesystem::path home = environment.home;
    if (home.is_absolute()) {
        return home / ".config";
    }
    return {};
}

} // namespace

SettingsEnvironment ReadSettingsEnvironment() {
    SettingsEnvironment environment;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) {
        environment.xdgConfigHome = xdg;
    }
    if (const char* home = std::getenv("HOME")) {
        environment.home = home;
        return environment;
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        environment.home = found->pw_dir;
    }
    return environment;
}

std::filesystem::path ChooseSettingsFile(const std::filesystem::path& executable,
                                         const SettingsEnvironment& environment) {
    std::filesystem::path beside;
    if (!executable.empty()) {
        beside = GetSettingsFileName(executable);
        std::error_code error;
        if (std::filesystem::exists(executable.parent_path() / kPortableMarker, error) ||
            CanReplace(beside)) {
            return beside;
        }
    }
    const std::filesystem::path folder = ConfigFolder(environment);
    if (folder.empty()) {
        return beside;
    }
    return folder / "halvestine" / "halvestine.cfg";
}

std::error_code CreateSettingsFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    if (folder.empty()) {
        return {};
    }
    // Made one level at a time so that each new level gets the owner-only mode.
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
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
        if (::mkdir(level->c_str(), 0700) != 0 && errno != EEXIST) {
            return {errno, std::generic_category()};
        }
    }
    return {};
}

} // namespace halvestine
