// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace halvestine {

// A file of this name beside the executable keeps the settings there (portable use, the
// build tree).
inline constexpr std::string_view kPortableMarker = "halvestine.portable";

// The values of the environment that say where the user's configuration lives.
struct SettingsEnvironment {
    std::string xdgConfigHome; // $XDG_CONFIG_HOME; empty when unset
    std::string home;          // $HOME, or the account's home folder when HOME is unset
};

// This process's XDG_CONFIG_HOME and HOME.
SettingsEnvironment ReadSettingsEnvironment();

// The settings file of a program at `executable`: the file beside it when that file exists
// and can be replaced there, or when the portable marker sits beside it; otherwise
// halvestine/halvestine.cfg in the user's configuration folder ($XDG_CONFIG_HOME, or
// ~/.config). Without any configuration folder, the file beside the executable.
std::filesystem::path ChooseSettingsFile(const std::filesystem::path& executable,
                                         const SettingsEnvironment& environment);

// Creates the folders of a settings file that is about to be written (new ones readable by
// the owner only, as configuration folders are); an empty result when they are there.
std::error_code CreateSettingsFolder(const std::filesystem::path& file);

} // namespace halvestine
