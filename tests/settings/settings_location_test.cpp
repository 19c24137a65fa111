// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "settings/settings_location.h"

#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace halvestine {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

// What lies beside the executable and what the environment says, and where the file goes.
struct LocationCase {
    const char* name;
    enum class Beside { Absent, Writable, ReadOnly, Folder } beside;
    bool marker;
    bool folderReadOnly;       // the executable's folder takes no new file
    const char* xdgConfigHome; // "{tmp}" stands for the test's own folder
    const char* home;
    enum class Where { Beside, XdgFolder, HomeConfig } expected;
};

// Printed by its name, not as bytes, in the test's listing.
void PrintTo(const LocationCase& c, std::ostream* out) {
    *out << c.name;
}

using B = LocationCase::Beside;
using W = LocationCase::Where;

const LocationCase kLocationCases[] = {
    {"WritableFileBeside_StaysThere", B::Writable, false, false, "{tmp}/xdg", "{tmp}/home",
     W::Beside},
    {"ReadOnlyFileBeside_GoesToXdg", B::ReadOnly, false, false, "{tmp}/xdg", "{tmp}/home",
     W::XdgFolder},
    {"WritableFileInReadOnlyFolder_GoesToXdg", B::Writable, false, true, "{tmp}/xdg", "{tmp}/home",
     W::XdgFolder},
    {"NoFileBeside_GoesToXdg", B::Absent, false, false, "{tmp}/xdg", "{tmp}/home", W::XdgFolder},
    {"NoFileBesideButMarker_StaysBeside", B::Absent, true, false, "{tmp}/xdg", "{tmp}/home",
     W::Beside},
    {"ReadOnlyFileAndMarker_StaysBeside", B::ReadOnly, true, false, "{tmp}/xdg", "{tmp}/home",
     W::Beside},
    {"FolderNamedLikeTheFile_GoesToXdg", B::Folder, false, false, "{tmp}/xdg", "{tmp}/home",
     W::XdgFolder},
    {"XdgUnset_GoesToHomeConfig", B::Absent, false, false, "", "{tmp}/home", W::HomeConfig},
    {"XdgRelative_IsIgnored", B::Absent, false, false, "relative/xdg", "{tmp}/home", W::HomeConfig},
    {"NeitherXdgNorHome_StaysBeside", B::Absent, false, false, "", "", W::Beside},
    {"RelativeHomeOnly_StaysBeside", B::ReadOnly, false, false, "", "home", W::Beside},
};

class SettingsLocation : public ::testing::TestWithParam<LocationCase> {};

std::string Expand(const char* value, const fs::path& root) {
    std::string text = value;
    if (text.rfind("{tmp}", 0) == 0) {
        text.replace(0, 5, root.string());
    }
    return text;
}

TEST_P(SettingsLocation, PicksTheFileAsTheFileSystemAndEnvironmentSay) {
    const LocationCase& c = GetParam();
    const bool root = ::geteuid() == 0;
    if (c.folderReadOnly && root) {
        GTEST_SKIP() << "root writes into any folder";
    }
    TempDir tmp;
    const fs::path bin = tmp.Path() / "bin";
    fs::create_directory(bin);
    const fs::path executable = bin / "halvestine";
    tmp.Write("bin/halvestine", "\x7f"
                                "ELF");
    const fs::path beside = bin / "halvestine.cfg";
    switch (c.beside) {
    case B::Absent:
        break;
    case B::Writable:
        tmp.Write("bin/halvestine.cfg", "[Other]\nAutoAnswer=1\n");
        break;
    case B::ReadOnly:
        tmp.Write("bin/halvestine.cfg", "[Other]\nAutoAnswer=1\n");
        fs::permissions(beside, fs::perms::owner_read | fs::perms::group_read);
        break;
    case B::Folder:
        fs::create_directory(beside);
        break;
    }
    if (c.marker) {
        tmp.Write("bin/halvestine.portable", "");
    }
    if (c.folderReadOnly) {
        fs::permissions(bin, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const SettingsEnvironment environment{Expand(c.xdgConfigHome, tmp.Path()),
                                          Expand(c.home, tmp.Path())};

    const fs::path chosen = ChooseSettingsFile(executable, environment);

    switch (c.expected) {
    case W::Beside:
        EXPECT_EQ(chosen, beside);
        break;
    case W::XdgFolder:
        EXPECT_EQ(chosen, tmp.Path() / "xdg" / "halvestine" / "halvestine.cfg");
        break;
    case W::HomeConfig:
        EXPECT_EQ(chosen, tmp.Path() / "home" / ".config" / "halvestine" / "halvestine.cfg");
        break;
    }
    // Choosing only looks: nothing is created anywhere.
    EXPECT_FALSE(fs::exists(tmp.Path() / "xdg"));
    EXPECT_FALSE(fs::exists(tmp.Path() / "home"));
    fs::permissions(bin, fs::perms::owner_all, fs::perm_options::add);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsLocation, ::testing::ValuesIn(kLocationCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SettingsLocation, UnknownExecutableGoesToTheConfigFolder) {
    EXPECT_EQ(ChooseSettingsFile({}, {"/cfg", "/home/u"}),
              fs::path("/cfg/halvestine/halvestine.cfg"));
    EXPECT_EQ(ChooseSettingsFile({}, {"", ""}), fs::path());
}

TEST(SettingsFolder, NewLevelsAreMadeForTheOwnerOnlyAndOldOnesKept) {
    TempDir tmp;
    fs::create_directory(tmp.Path() / "home");
    fs::permissions(tmp.Path() / "home",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::path file = tmp.Path() / "home" / ".config" / "halvestine" / "halvestine.cfg";

    EXPECT_FALSE(CreateSettingsFolder(file));

    for (const fs::path& level : {file.parent_path().parent_path(), file.parent_path()}) {
        ASSERT_TRUE(fs::is_directory(level)) << level;
        EXPECT_EQ(fs::status(level).permissions() & fs::perms::all, fs::perms::owner_all) << level;
    }
    EXPECT_EQ(fs::status(tmp.Path() / "home").permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_FALSE(fs::exists(file)) << "only the folders are made";
    // A second time finds them there.
    EXPECT_FALSE(CreateSettingsFolder(file));
}

TEST(SettingsFolder, AFileInThePathIsAnError) {
    TempDir tmp;
    tmp.Write("blocker", "not a folder");
    for (const fs::path& file : {tmp.Path() / "blocker" / "halvestine.cfg",
                                 tmp.Path() / "blocker" / "halvestine" / "halvestine.cfg"}) {
        const std::error_code error = CreateSettingsFolder(file);
        EXPECT_EQ(error, std::errc::not_a_directory) << file << ": " << error.message();
    }
}

TEST(SettingsFolder, AFileBesideTheExecutableNeedsNoFolder) {
    EXPECT_FALSE(CreateSettingsFolder("halvestine.cfg"));
}

} // namespace
} // namespace halvestine
