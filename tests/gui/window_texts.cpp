// Starts the windows as the program does, under the environment it is given, and prints every
// text they show, one "Window/Widget.property<TAB>text" line each (newlines as \n), then a
// "clipped" or "overlaps" line for each caption cut off or running into another.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "mainform.h"
#include "progress.h"
#include "translations.h"

namespace {

void Print(const QString& Key, const QString& Text) {
    QString Shown = Text;
    Shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::printf("%s\t%s\n", qPrintable(Key), qPrintable(Shown));
}

// The items of a menu or menu bar, separators left out, as "A|B|C".
QString Items(const QWidget& Menu) {
    QStringList Texts;
    for (const QAction* Item : Menu.actions()) {
        if (!Item->isSeparator()) {
            Texts << Item->text();
        }
    }
    return Texts.join(QLatin1Char('|'));
}

// What Qt itself shows: the memo's context menu, without access keys and shortcuts.
QString ContextMenu(QPlainTextEdit& Memo) {
    const std::unique_ptr<QMenu> Menu(Memo.createStandardContextMenu());
    QStringList Texts;
    for (const QAction* Item : Menu->actions()) {
        if (!Item->isSeparator()) {
            Texts << Item->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
    }
    return Texts.join(QLatin1Char('|'));
}

// The progress window is the main window's child but a window of its own; a menu pops up as a
// window of its own too, but belongs to the window of its menu bar.
bool InWindow(const QWidget& Widget, const QWidget& Window) {
    const QWidget* Top = Widget.window();
    return Top == &Window ||
           (qobject_cast<const QMenu*>(Top) != nullptr && Top->parentWidget() != nullptr &&
            Top->parentWidget()->window() == &Window);
}

void CheckFit(const QWidget& Window, const QList<QLabel*>& Labels) {
    for (const QLabel* Label : Labels) {
        if (!InWindow(*Label, Window) || !Label->isVisible() || Label->text().isEmpty()) {
            continue;
        }
        if (Label->width() < Label->fontMetrics().horizontalAdvance(Label->text())) {
            Print(QStringLiteral("clipped"),
                  Window.objectName() + QLatin1Char('/') + Label->objectName());
        }
        for (const QLabel* Other : Labels) {
            if (Other != Label && Other->isVisible() && Other->parent() == Label->parent() &&
                Label->objectName() < Other->objectName() &&
                Label->geometry().intersects(Other->geometry())) {
                Print(QStringLiteral("overlaps"), Window.objectName() + QLatin1Char('/') +
                                                      Label->objectName() + QLatin1Char(' ') +
                                                      Other->objectName());
            }
        }
    }
}

void PrintWindow(QWidget& Window) {
    const QString Name = Window.objectName();
    Print(Name + QStringLiteral(".windowTitle"), Window.windowTitle());
    for (QWidget* Each : Window.findChildren<QWidget*>()) {
        const QString Key = Name + QLatin1Char('/') + Each->objectName();
        if (!InWindow(*Each, Window) || Each->objectName().isEmpty() ||
            Each->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        if (auto* Label = qobject_cast<QLabel*>(Each)) {
            Print(Key + QStringLiteral(".text"), Label->text());
        } else if (auto* Button = qobject_cast<QAbstractButton*>(Each)) {
            Print(Key + QStringLiteral(".text"), Button->text());
        } else if (auto* Memo = qobject_cast<QPlainTextEdit*>(Each)) {
            Print(Key + QStringLiteral(".plainText"), Memo->toPlainText());
            Print(Key + QStringLiteral(".contextMenu"), ContextMenu(*Memo));
        } else if (auto* Menu = qobject_cast<QMenu*>(Each)) {
            Print(Key + QStringLiteral(".title"), Menu->title());
            Print(Key + QStringLiteral(".items"), Items(*Menu));
        } else if (qobject_cast<QMenuBar*>(Each)) {
            Print(Key + QStringLiteral(".items"), Items(*Each));
        }
        if (!Each->toolTip().isEmpty()) {
            Print(Key + QStringLiteral(".toolTip"), Each->toolTip());
        }
        if (!Each->accessibleName().isEmpty()) {
            Print(Key + QStringLiteral(".accessibleName"), Each->accessibleName());
        }
        if (!Each->accessibleDescription().isEmpty()) {
            Print(Key + QStringLiteral(".accessibleDescription"), Each->accessibleDescription());
        }
    }
    CheckFit(Window, Window.findChildren<QLabel*>());
}

} // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    InstallTranslations(App);

    TForm1 Form1;
    auto* Form2 = new TForm2(&Form1);
    Form1.SetProgressForm(Form2);
    Form1.show();
    PrintWindow(Form1);

    // The progress window's button at creation, while the clock runs, and once it stops.
    PrintWindow(*Form2);
    const QString Button = Form2->objectName() + QStringLiteral("/Button1.text");
    auto* ProgressButton = Form2->findChild<QAbstractButton*>(QStringLiteral("Button1"));
    Form2->show();
    Print(Button + QStringLiteral(".running"), ProgressButton->text());
    Form2->StopProgress();
    Print(Button + QStringLiteral(".stopped"), ProgressButton->text());
    CheckFit(*Form2, Form2->findChildren<QLabel*>());
    Form2->hide();

    // The About window is modal: read it once it shows, then close it.
    QTimer::singleShot(0, [] {
        if (QWidget* About = QApplication::activeModalWidget()) {
            PrintWindow(*About);
            About->close();
        }
    });
    Form1.NAboutClick(&Form1);
    return 0;
}
