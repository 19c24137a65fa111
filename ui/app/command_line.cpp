// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/app/command_line.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/qt_text.h"
#include "version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace halvestine {
namespace {

struct OptionRow {
    const char* shortName;
    const char* longName;
    int help; // string id
};

constexpr OptionRow kHelpOption = {"h", "help", ids::kIdsCmdHelpHelp};
constexpr OptionRow kVersionOption = {"v", "version", ids::kIdsCmdVersionHelp};
constexpr OptionRow kOptions[] = {kHelpOption, kVersionOption};

QCommandLineOption MakeOption(const OptionRow& row) {
    return QCommandLineOption(
        {QString::fromLatin1(row.shortName), QString::fromLatin1(row.longName)},
        TableString(row.help));
}

// One line of the help's lists: the name in a column of its own, then what it does.
std::string HelpRow(const std::string& name, int help) {
    constexpr int kColumn = 18;
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on chains of
    // std::string operator+.
    std::string row("  ");
    row.append(name);
    // The column is counted in characters, and the names may be Russian.
    const int width = static_cast<int>(QString::fromStdString(row).size());
    row.append(static_cast<std::size_t>(width < kColumn ? kColumn - width : 1), ' ');
    row.append(LoadString(help));
    row.push_back('\n');
    return row;
}

std::string HelpText(const std::string& program) {
    const std::string file(LoadString(ids::kIdsCmdFile));
    std::string text = FormatString(ids::kIdsCmdUsage, program, file);
    text.append("\n").append(LoadString(ids::kIdsCmdDescription)).append("\n\n");
    text.append(LoadString(ids::kIdsCmdOptionsHeading)).append("\n");
    for (const OptionRow& row : kOptions) {
        std::string names("-");
        names.append(row.shortName).append(", --").append(row.longName);
        text.append(HelpRow(names, row.help));
    }
    text.append("\n").append(LoadString(ids::kIdsCmdArgumentsHeading)).append("\n");
    text.append(HelpRow(file, ids::kIdsCmdFileHelp));
    return text;
}

CommandLine Failure(std::string message, const std::string& program) {
    return {CommandLine::Outcome::Fail,
            message + "\n" + FormatString(ids::kIdsCmdMoreHelp, program) + "\n", std::nullopt};
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    const std::string program = arguments.isEmpty()
                                    ? std::string("halvestine")
                                    : QFileInfo(arguments.first()).fileName().toStdString();

    QCommandLineParser parser;
    // "-platform" is one unknown option, not eight short ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = MakeOption(kHelpOption);
    const QCommandLineOption version = MakeOption(kVersionOption);
    parser.addOption(help);
    parser.addOption(version);
    const bool parsed = parser.parse(arguments);

    if (parser.isSet(help)) {
        return {CommandLine::Outcome::Print, HelpText(program), std::nullopt};
    }
    if (parser.isSet(version)) {
        return {CommandLine::Outcome::Print,
                FormatString(ids::kIdsCmdVersion, std::string(LoadString(ids::kIdsAppTitle)),
                             std::string(kProgramVersion)) +
                    "\n",
                std::nullopt};
    }
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        const QString name = unknown.isEmpty() ? parser.errorText() : unknown.first();
        return Failure(FormatString(ids::kIdsCmdUnknownOption, program, name.toStdString()),
                       program);
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return Failure(FormatString(ids::kIdsCmdTooManyFiles, program, files.size()), program);
    }
    CommandLine line;
    if (files.size() == 1 && !files.first().isEmpty()) {
        const QString absolute = QDir::cleanPath(QFileInfo(files.first()).absoluteFilePath());
        line.package = std::filesystem::path(QFile::encodeName(absolute).toStdString());
    }
    return line;
}

bool MayReachWindowSystem(const QStringList& arguments) {
    QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    bool displayNamed = false;
    // Qt takes its options with one dash or two, the value as the next argument.
    const auto isOption = [](const QString& argument, const char* name) {
        const QString dashed = QLatin1Char('-') + QLatin1StringView(name);
        return argument == dashed || argument == QLatin1Char('-') + dashed;
    };
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (isOption(arguments[i], "platform")) {
            platforms = arguments[i + 1];
        } else if (isOption(arguments[i], "display")) {
            displayNamed = true;
        }
    }
    const bool x11 = displayNamed || !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platforms.isEmpty()) {
        return x11 || wayland;
    }
    // A list of platforms is tried in turn; offscreen and the like need no display.
    for (const QString& entry : platforms.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0);
        if (name == u"xcb" ? x11 : name.startsWith(u"wayland") ? wayland : true) {
            return true;
        }
    }
    return false;
}

int PrintCommandLineOutcome(const CommandLine& line) {
    const bool failed = line.outcome == CommandLine::Outcome::Fail;
    std::FILE* stream = failed ? stderr : stdout;
    std::fputs(line.text.c_str(), stream);
    std::fflush(stream);
    return failed ? 1 : 0;
}

} // namespace halvestine
