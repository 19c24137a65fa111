// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/exit_save.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/quiz_settings.h"
#include "settings/settings_location.h"
#include "ui/message_box.h"

#include <cerrno>

namespace halvestine {
namespace {

struct ReasonRow {
    std::errc error;
    int text; // string id
};

constexpr ReasonRow kReasons[] = {
    {std::errc::permission_denied, ids::kIdsReasonNoPermission},
    {std::errc::operation_not_permitted, ids::kIdsReasonNoPermission},
    {std::errc::no_space_on_device, ids::kIdsReasonDiskFull},
    {std::errc::read_only_file_system, ids::kIdsReasonReadOnlyDisk},
    {std::errc::no_such_file_or_directory, ids::kIdsReasonNoFolder},
    {std::errc::not_a_directory, ids::kIdsReasonFileInPath},
    {std::errc::is_a_directory, ids::kIdsReasonFolderInPlace},
    {std::errc::io_error, ids::kIdsReasonInputOutput},
};

std::string ReasonText(std::error_code reason) {
    if (!reason) {
        return std::string(LoadString(ids::kIdsReasonUnknown));
    }
    // A full quota reads as a full disk: either way there is no room.
    if (reason == std::error_code(EDQUOT, std::generic_category())) {
        return std::string(LoadString(ids::kIdsReasonDiskFull));
    }
    for (const ReasonRow& row : kReasons) {
        if (reason == row.error) {
            return std::string(LoadString(row.text));
        }
    }
    return FormatString(ids::kIdsReasonSystemError, reason.value());
}

} // namespace

std::string SaveFailureText(const std::filesystem::path& file, std::error_code reason) {
    return FormatString(ids::kIdsSettingsNotSaved, file.string(), ReasonText(reason));
}

bool SaveSettingsNow(const QuizSettings& settings, const std::filesystem::path& file,
                     MessageBoxes& messages, QWidget* owner) {
    if (settings.SaveOnExit == 0) {
        return true;
    }
    std::error_code reason = CreateSettingsFolder(file);
    bool saved = false;
    if (!reason) {
        // The save reports only success, so the reason is what the failing call left in errno.
        errno = 0;
        saved = SaveSettings(settings, file);
        if (!saved) {
            reason = std::error_code(errno, std::generic_category());
            // The reader refuses a folder in the file's place without a system call failing.
            std::error_code ignored;
            if (!reason && std::filesystem::is_directory(file, ignored)) {
                reason = std::make_error_code(std::errc::is_a_directory);
            }
        }
    }
    if (!saved) {
        messages.Show(owner, SaveFailureText(file, reason), MessageIcon::Stop);
    }
    return saved;
}

bool SaveSettingsAtExit(QuizSettings& settings, const std::filesystem::path& file,
                        MessageBoxes& messages) {
    const bool saved = SaveSettingsNow(settings, file, messages, nullptr);
    // Written (or reported) here; the sheet's own save when it is destroyed would only repeat
    // it, and silently.
    settings.SaveOnExit = 0;
    return saved;
}

} // namespace halvestine
