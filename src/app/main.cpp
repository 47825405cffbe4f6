// Program entry: the main window, the hidden progress window beside it, and the event loop.
#include <QApplication>
#include <QIcon>

#include <memory>

#include "commandline.h"
#include "mainform.h"
#include "progress.h"
#include "startup.h"
#include "synchook.h"
#include "translations.h"

int main(int argc, char** argv) {
    const TCommandLine Line = HandleCommandLine(argc, argv);
    if (Line.Status)
        return *Line.Status;
    const std::unique_ptr<QApplication> app = StartApplication(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/mosaro.png")));
    InstallTranslations(*app);
    InstallSynchronizeHook();

    TForm1 Form1;
    // Owned by the main window, so it goes when the main window goes.
    auto* Form2 = new TForm2(&Form1);
    Form1.SetProgressForm(Form2);
    if (Line.Position)
        Form1.StartPosition(*Line.Position);
    Form1.show();
    return QApplication::exec();
}
