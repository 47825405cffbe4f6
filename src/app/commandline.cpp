// The command line: --help and --version answer before any window or display is needed.
#include "commandline.h"

#include <QGuiApplication>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "settings.h"

namespace {

std::string HelpText() {
    return std::string("Usage: mosaro [--help | --version]\n"
                       "Play Mosaro, the 3x3 sliding-number puzzle: slide the eight numbered\n"
                       "tiles into order, or let the game solve the board.\n"
                       "\n"
                       "  --help     show this help and exit\n"
                       "  --version  show the version and exit\n"
                       "\n"
                       "The game opens a window on an X11 or Wayland display. Qt's own options,\n"
                       "such as -platform NAME, apply; any other argument is ignored.\n"
                       "\n"
                       "The windows speak English when English comes before Chinese in LANGUAGE\n"
                       "(or, without it, in LC_ALL, LC_MESSAGES or LANG), and Chinese otherwise,\n"
                       "also under the C locale: LANGUAGE=en mosaro starts the game in English.\n"
                       "\n"
                       "Home page: ") +
           HomePageAddress + "\n";
}

std::string VersionText() {
    return "mosaro " MOSARO_VERSION "\n"
           "Copyright (C) 2026 The Mosaro developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// A text that did not reach its reader (a full disk, a closed pipe) is a failure, not a success.
int Print(const std::string& Text) {
    const bool Written = std::fputs(Text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (Written)
        return 0;
    std::fprintf(stderr, "mosaro: write error: %s\n", std::strerror(errno));
    return 1;
}

} // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
    // Set before the application object exists, so the first window already carries them.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
    QCoreApplication::setApplicationVersion(QStringLiteral(MOSARO_VERSION));

    for (int Index = 1; Index < argc; ++Index) {
        const std::string_view Argument = argv[Index];
        if (Argument == "--help")
            return Print(HelpText());
        if (Argument == "--version")
            return Print(VersionText());
    }
    return std::nullopt;
}
