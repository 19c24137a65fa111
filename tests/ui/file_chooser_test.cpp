#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/file_chooser.h"

#include <gtest/gtest.h>

namespace halvestine {
namespace {

TEST(FileChooser, NameFiltersFromTheStringTableLists) {
    EXPECT_EQ(
        ToNameFilters(LoadString(ids::kIdsPackageFilter)),
        QStringList({QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("Все файлы (*)")}));
    EXPECT_EQ(ToNameFilters(LoadString(ids::kIdsSoundFilter)),
              QStringList({QStringLiteral("Звуковые файлы (*.wav *.mp3 *.ogg *.flac)"),
                           QStringLiteral("Все файлы (*)")}));
    EXPECT_EQ(
        ToNameFilters("Звуки|*.wav;*.ogg|Все файлы (*.*)|*.*||"),
        QStringList({QStringLiteral("Звуки (*.wav *.ogg)"), QStringLiteral("Все файлы (*)")}));
    EXPECT_TRUE(ToNameFilters("").isEmpty());
    EXPECT_TRUE(ToNameFilters("||").isEmpty());
}

} // namespace
} // namespace halvestine
