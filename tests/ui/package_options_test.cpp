// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/resource_ids.h"
#include "settings/quiz_settings.h"
#include "ui/main_window/package_options.h"

#include <gtest/gtest.h>

namespace halvestine {
namespace {

// Every encoding of the menu is written by its name and read back as itself; a name edited by
// hand in another letter case still counts, anything else reads as «Автоматически».
TEST(PackageOptions, EncodingSettingsReadBackAndUnknownNamesAreAuto) {
    ASSERT_EQ(EncodingCommands().size(), 7u);
    EXPECT_EQ(EncodingCommands().front().command, ids::kCmdEncodingAuto);
    for (const EncodingCommand& entry : EncodingCommands()) {
        SCOPED_TRACE(EncodingName(entry.encoding));
        EXPECT_EQ(EncodingFromSetting(EncodingSetting(entry.encoding)), entry.encoding);
    }
    const std::pair<const char*, TextEncoding> cases[] = {
        {"koi8-r", TextEncoding::Koi8R},
        {"UTF-8", TextEncoding::Utf8},
        {"utf-16 be", TextEncoding::Utf16Be},
        {"Cp866", TextEncoding::Cp866},
        {"", TextEncoding::Auto},
        {"KOI8", TextEncoding::Auto},
        {"UTF-8 ", TextEncoding::Auto},
        {"Auto", TextEncoding::Auto},
    };
    for (const auto& [name, encoding] : cases) {
        EXPECT_EQ(EncodingFromSetting(name), encoding) << "[" << name << "]";
    }
}

TEST(PackageOptions, TheSettingsSayHowPackagesAreRead) {
    QuizSettings settings;
    LoadOptions options = LoadOptionsFromSettings(settings);
    EXPECT_EQ(options.encoding, TextEncoding::Auto);
    EXPECT_EQ(options.questionWord, "Вопрос");
    EXPECT_EQ(options.answerWord, "Ответ");
    settings.Encoding = "CP866";
    settings.QuestionWord = "Задача";
    settings.AnswerWord = "Решение";
    options = LoadOptionsFromSettings(settings);
    EXPECT_EQ(options.encoding, TextEncoding::Cp866);
    EXPECT_EQ(options.questionWord, "Задача");
    EXPECT_EQ(options.answerWord, "Решение");
    EXPECT_FALSE(options.progress);
}

} // namespace
} // namespace halvestine
