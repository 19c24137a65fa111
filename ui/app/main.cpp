// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/app/command_line.h"
#include "ui/app/dorvant_app.h"

int main(int argc, char** argv) {
    // --help and --version answer before the window system is touched, so that they work
    // without a display; the options meant for Qt are still on the line here.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i) {
        rawArguments << QString::fromLocal8Bit(argv[i]);
    }
    // Without a window system Qt would abort on the next line: a mistake is told here then,
    // with the options meant for Qt (which cannot work then anyway) taken for mistakes too.
    if (const auto early = halvestine::ParseCommandLine(rawArguments);
        early.outcome == halvestine::CommandLine::Outcome::Print ||
        (early.outcome == halvestine::CommandLine::Outcome::Fail &&
         !halvestine::MayReachWindowSystem(rawArguments))) {
        return halvestine::PrintCommandLineOutcome(early);
    }

    halvestine::CDorvantApp app(argc, argv);
    // Qt has taken its own options off the line by now.
    const halvestine::CommandLine line = halvestine::ParseCommandLine(app.arguments());
    if (line.outcome != halvestine::CommandLine::Outcome::Run) {
        return halvestine::PrintCommandLineOutcome(line);
    }
    if (!app.InitInstance()) {
        return 1;
    }
    if (line.package) {
        app.OpenStartPackage(*line.package);
    } else {
        app.ReopenLastPackage();
    }
    return app.Run();
}
