// Program entry: the main window, the hidden progress window beside it, and the event loop.
#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

#include "commandline.h"
#include "mainform.h"
#include "progress.h"
#include "synchook.h"
#include "translations.h"

namespace {

bool Set(const char* Name) {
    const char* value = std::getenv(Name);
    return value != nullptr && *value != '\0';
}

// Qt aborts with a core dump when it finds no display; a player deserves a sentence instead.
bool HasDisplay() {
    return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> Status = HandleCommandLine(argc, argv))
        return *Status;
    if (!HasDisplay()) {
        std::fputs("mosaro: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it from a desktop session, or under a virtual display: "
                   "xvfb-run -a mosaro\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/mosaro.png")));
    InstallQtTranslations(app);
    InstallSynchronizeHook();

    TForm1 Form1;
    // Owned by the main window, so it goes when the main window goes.
    auto* Form2 = new TForm2(&Form1);
    Form1.SetProgressForm(Form2);
    Form1.show();
    return QApplication::exec();
}
