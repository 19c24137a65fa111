// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_list.h"
#include "core/text_encoding.h"

#include <span>
#include <string>
#include <string_view>

namespace halvestine {

struct QuizSettings;

// A command of the menu «Файл» → «Кодировка» and the encoding it chooses.
struct EncodingCommand {
    int command;
    TextEncoding encoding;
};

// «Автоматически», then every encoding a package may be read in, in menu order.
std::span<const EncodingCommand> EncodingCommands();

// The encoding a setting names, letter case ignored; Auto for a name it does not know.
TextEncoding EncodingFromSetting(std::string_view name);
// The setting's value for an encoding.
std::string EncodingSetting(TextEncoding encoding);

// How the settings say packages are to be read.
LoadOptions LoadOptionsFromSettings(const QuizSettings& settings);

} // namespace halvestine
