// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/trainings_file.h"

#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace halvestine {
namespace {

// Checks where the trainings database is placed and how its folder is made. The first test runs a
// table of settings paths and environments through ChooseTrainingsFile and compares the path that
// comes back. The second lets CreateTrainingsFolder work inside a temporary directory and reads
// the outcome from the file system.
struct PlaceCase {
    const char* name;
    const char* settingsFile; // where the settings were put
    // Filled in order: the value of XDG_DATA_HOME, then the home folder, under which .local/share
    // is used when the first is missing or relative.
    DataEnvironment environment;
    const char* expected;
};

TEST(TrainingsFileTest, FollowsTheSettingsBesideTheExecutableElseTheDataFolder) {
    const PlaceCase cases[] = {
        {"portable: the settings beside the executable",
         "/opt/halvestine/halvestine.cfg",
         {"/home/u/.data", "/home/u"},
         "/opt/halvestine/trainings.sqlite"},
        {"XDG_DATA_HOME",
         "/home/u/.config/halvestine/halvestine.cfg",
         {"/home/u/.data", "/home/u"},
         "/home/u/.data/halvestine/trainings.sqlite"},
        {"no XDG_DATA_HOME",
         "/home/u/.config/halvestine/halvestine.cfg",
         {"", "/home/u"},
         "/home/u/.local/share/halvestine/trainings.sqlite"},
        {"a relative XDG_DATA_HOME is ignored",
         "/home/u/.config/halvestine/halvestine.cfg",
         {"data", "/home/u"},
         "/home/u/.local/share/halvestine/trainings.sqlite"},
        {"no folder at all",
         "/x/.config/halvestine/halvestine.cfg",
         {"", ""},
         "/opt/halvestine/trainings.sqlite"},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(ChooseTrainingsFile("/opt/halvestine/halvestine", c.settingsFile, c.environment),
                  std::filesystem::path(c.expected))
            << c.name;
    }
}

TEST(TrainingsFileTest, NewFoldersAreTheOwnersOnly) {
    testing::TempDir dir;
    const std::filesystem::path file = dir.Path() / "share" / "halvestine" / "trainings.sqlite";
    // The argument is the path of the file, not of its folder. The result is an error code, which
    // is false on success.
    ASSERT_FALSE(CreateTrainingsFolder(file));
    for (const auto& folder : {dir.Path() / "share", dir.Path() / "share" / "halvestine"}) {
        struct stat status {};
        ASSERT_EQ(::stat(folder.c_str(), &status), 0);
        // The mask drops the file type bits that stat puts in st_mode, leaving only the
        // permissions.
        EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_FALSE(CreateTrainingsFolder(file)) << "folders that are there are fine";
    // A plain file now stands where a folder is needed, so the call has to report the error rather
    // than succeed.
    dir.Write("plain", "");
    EXPECT_EQ(CreateTrainingsFolder(dir.Path() / "plain" / "trainings.sqlite"),
              std::make_error_code(std::errc::not_a_directory));
}

} // namespace
} // namespace halvestine
