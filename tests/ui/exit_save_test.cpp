// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/app/exit_save.h"

#include "settings/quiz_settings.h"
#include "tests/common/temp_dir.h"
#include "tests/ui/fakes.h"
#include "ui/options/options_sheet.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace halvestine {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;

// Runs SaveSettingsAtExit against real files in a temporary folder and recorded message boxes. The
// settings belong to a sheet whose destructor can also write them, so the tests keep the sheet
// alive during the save and then check that destroying it adds nothing. They cover a first save,
// saving switched off, and paths that cannot be written.
TEST(ExitSave, FirstSaveMakesTheFolderAndTheSheetWritesNothingMore) {
    TempDir tmp;
    // Neither folder below the temporary one exists yet, so the save has to create two levels.
    const fs::path file = tmp.Path() / "config" / "halvestine" / "halvestine.cfg";
    test::RecordingMessageBoxes messages;
    // Held in an optional so that the test can destroy the sheet at a chosen moment.
    std::optional<CDorvantSheet> sheet(std::in_place, file);
    sheet->Settings().Time2 = 45;

    EXPECT_TRUE(SaveSettingsAtExit(sheet->Settings(), file, messages));

    EXPECT_TRUE(messages.boxes.empty());
    QuizSettings read;
    LoadSettings(read, file);
    EXPECT_EQ(read.Time2, 45);
    EXPECT_EQ(read.SaveOnExit, 1) << "the file keeps saving on for the next run";
    // Destroying the sheet does not write the file a second time.
    fs::remove(file);
    // The file was removed just before, so a write from the destructor would bring it back and be
    // caught by the next line.
    sheet.reset();
    EXPECT_FALSE(fs::exists(file));
}

TEST(ExitSave, SaveOnExitOffTouchesNothing) {
    TempDir tmp;
    const fs::path file = tmp.Path() / "config" / "halvestine.cfg";
    test::RecordingMessageBoxes messages;
    {
        // The inner block ends the sheet's life before the checks, so they cover its destructor as
        // well as the call. Having nothing to save counts as success, and not even the folder may
        // appear.
        CDorvantSheet sheet(file);
        sheet.Settings().SaveOnExit = 0;
        EXPECT_TRUE(SaveSettingsAtExit(sheet.Settings(), file, messages));
    }
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_FALSE(fs::exists(tmp.Path() / "config"));
}

// Each way the file cannot be written gives one box with the file and the reason, and the
// sheet does not try again in silence.
TEST(ExitSave, FailureShowsTheFileAndTheReason) {
    // The effective user is what counts for file access, and root is not held back by the
    // permission bits used in the last case.
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        // Selects the branch below by its exact text; any value other than the first two gets the
        // locked folder.
        const char* setUp; // what stands in the way
        const char* reason;
        bool needsNonRoot;
    } cases[] = {
        {"a file where the folder should be", "blocker-file",
         "часть пути к файлу не является папкой", false},
        {"a folder where the file should be", "folder-in-place",
         "на месте файла лежит папка, канал или устройство", false},
        {"a folder without write access", "read-only-folder",
         "нет прав доступа к файлу или к его папке", true},
    };
    for (const auto& c : cases) {
        if (c.needsNonRoot && root) {
            continue; // root writes into any folder
        }
        TempDir tmp;
        const std::string setUp = c.setUp;
        fs::path file;
        if (setUp == "blocker-file") {
            tmp.Write("halvestine", "a file, not a folder");
            file = tmp.Path() / "halvestine" / "halvestine.cfg";
        } else if (setUp == "folder-in-place") {
            file = tmp.Path() / "halvestine.cfg";
            fs::create_directory(file);
        } else {
            fs::create_directory(tmp.Path() / "locked");
            file = tmp.Path() / "locked" / "halvestine.cfg";
            // Read and execute without write: the folder can be entered and listed, but no file
            // can be created in it.
            fs::permissions(tmp.Path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        }
        test::RecordingMessageBoxes messages;
        CDorvantSheet sheet(file);

        EXPECT_FALSE(SaveSettingsAtExit(sheet.Settings(), file, messages)) << c.name;

        // Must stop the test on a mismatch, since boxes[0] is read next.
        ASSERT_EQ(messages.boxes.size(), 1u) << c.name;
        EXPECT_EQ(messages.boxes[0].text, "Не удалось сохранить параметры в файл «" +
                                              file.string() + "»: " + c.reason + ".")
            << c.name;
        EXPECT_EQ(messages.boxes[0].icon, MessageIcon::Stop);
        // The failed save switches saving off in the sheet's own settings; if it stayed on, the
        // destructor would try the same path again.
        EXPECT_EQ(sheet.Settings().SaveOnExit, 0) << "nothing is left for the destructor";
    }
}

} // namespace
} // namespace halvestine
