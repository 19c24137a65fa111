// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "tests/common/temp_dir.h"
#include "ui/common/file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace halvestine {
namespace {

// Checks that a stored filter string turns into Qt name filters, and that the real file dialog
// hands back the path picked in it. The second test reuses ToNameFilters to judge the list the
// open dialog shows.
TEST(FileChooser, NameFiltersFromTheStringTableLists) {
    EXPECT_EQ(ToNameFilters(LoadString(ids::kIdsPackageFilter)),
              QStringList({QStringLiteral("Пакеты вопросов (*.txt *.4s *.docx *.xml)"),
                           QStringLiteral("Все файлы (*)")}));
    EXPECT_EQ(ToNameFilters(LoadString(ids::kIdsSoundFilter)),
              QStringList({QStringLiteral("Звуковые файлы (*.wav *.mp3 *.ogg *.flac)"),
                           QStringLiteral("Все файлы (*)")}));
    // Labels and patterns alternate between the bars: "*.wav;*.ogg" becomes "(*.wav *.ogg)", while
    // "(*.*)" in the last label gives way to "(*)".
    EXPECT_EQ(
        ToNameFilters("Звуки|*.wav;*.ogg|Все файлы (*.*)|*.*||"),
        QStringList({QStringLiteral("Звуки (*.wav *.ogg)"), QStringLiteral("Все файлы (*)")}));
    EXPECT_TRUE(ToNameFilters("").isEmpty());
    EXPECT_TRUE(ToNameFilters("||").isEmpty());
}

// The real dialog, answered as a user would: a package named without an extension is
// chosen as it is, and «Все файлы» is there to find it.
TEST(SystemFileChooser, OpensAFileWithoutAnExtensionAsItIs) {
    testing::TempDir dir;
    const std::filesystem::path package = dir.Write("пакет", "Вопрос 1\r\nОтвет 1\r\n");
    FileRequest request;
    request.filter = std::string(LoadString(ids::kIdsPackageFilter));
    request.initialFile = dir.Path() / "старый.txt";
    request.mustExist = true;

    QStringList filters;
    // Differs from the expected "", so the check below fails if the lambda never gets this far.
    QString suffix = QStringLiteral("unset");
    // Queued before ChooseFile because that call blocks; the timer fires in the modal dialog's
    // event loop, while the captured locals are still alive.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        dialog->selectNameFilter(filters.value(1));
        dialog->selectFile(QString::fromStdString(package.string()));
        // QFileDialog makes accept() protected; through the public QDialog one the virtual call
        // still reaches its override.
        static_cast<QDialog*>(dialog)->accept(); // as the Open button does
    });
    SystemFileChooser chooser;
    const std::optional<std::filesystem::path> chosen = chooser.ChooseFile(nullptr, request);
    EXPECT_EQ(filters, ToNameFilters(request.filter));
    // With a default suffix set, Qt would append it to "пакет", a name without one.
    EXPECT_EQ(suffix, "");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, package);
}

} // namespace
} // namespace halvestine
