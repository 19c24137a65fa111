// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/package_options.h"

#include "resources/resource_ids.h"
#include "settings/quiz_settings.h"

#include <algorithm>
#include <cctype>

namespace halvestine {
namespace {

// Turns the settings into the options a package is read with, and ties each encoding to its menu
// command. The one table serves both the commands and the search for an encoding by its name, so
// an encoding left out of it is read from the settings as Auto.
constexpr EncodingCommand kEncodingCommands[] = {
    {ids::kCmdEncodingAuto, TextEncoding::Auto},
    {ids::kCmdEncodingWindows1251, TextEncoding::Windows1251},
    {ids::kCmdEncodingUtf8, TextEncoding::Utf8},
    {ids::kCmdEncodingUtf16Le, TextEncoding::Utf16Le},
    {ids::kCmdEncodingUtf16Be, TextEncoding::Utf16Be},
    {ids::kCmdEncodingKoi8R, TextEncoding::Koi8R},
    {ids::kCmdEncodingCp866, TextEncoding::Cp866},
};

// Ranges of unequal length are never equal. The casts matter because tolower is undefined for
// negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::span<const EncodingCommand> EncodingCommands() {
    return kEncodingCommands;
}

// An empty or unknown name falls back to Auto, so a mistyped setting does not stop a package from
// opening.
TextEncoding EncodingFromSetting(std::string_view name) {
    for (const EncodingCommand& entry : kEncodingCommands) {
        if (SameLetters(name, EncodingName(entry.encoding))) {
            return entry.encoding;
        }
    }
    return TextEncoding::Auto;
}

std::string EncodingSetting(TextEncoding encoding) {
    return std::string(EncodingName(encoding));
}

// Fields not set here keep the defaults of LoadOptions.
LoadOptions LoadOptionsFromSettings(const QuizSettings& settings) {
    LoadOptions options;
    options.encoding = EncodingFromSetting(settings.Encoding);
    options.questionWord = settings.QuestionWord;
    options.answerWord = settings.AnswerWord;
    return options;
}

} // namespace halvestine
