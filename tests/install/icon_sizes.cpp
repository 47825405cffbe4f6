// Reads every size of an installed hicolor icon with Qt's image reader: each must decode at the
// size its folder names. Usage: icon_sizes HICOLOR_FOLDER ICON_NAME
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include <cstdio>

// Tries NAME.png under "apps" in each direct subfolder of the theme and prints one verdict per
// folder. A bad icon doesn't stop the loop, so one run reports them all. Exit status is 2 for a
// wrong argument count, 1 for a failure, 0 otherwise.
int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    if (argc != 3) {
        std::fputs("usage: icon_sizes HICOLOR_FOLDER ICON_NAME\n", stderr);
        return 2;
    }
    const QDir Theme(QString::fromLocal8Bit(argv[1]));
    const QString Name = QString::fromLocal8Bit(argv[2]);
    // The back-reference accepts square names alone: "48x48" matches and captures 48, "48x32" and
    // "scalable" don't match.
    const QRegularExpression SizeFolder(QStringLiteral("^([0-9]+)x\\1$"));
    int Checked = 0;
    int Failed = 0;
    for (const QString& Folder : Theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch Match = SizeFolder.match(Folder);
        const QString Path = Theme.filePath(Folder + QStringLiteral("/apps/") + Name + ".png");
        QImageReader Reader(Path);
        const QImage Icon = Reader.read();
        // A folder without a square size gets -1, which no decoded image measures, so it counts as
        // failed rather than skipped.
        const int Size = Match.hasMatch() ? Match.captured(1).toInt() : -1;
        const bool Good = !Icon.isNull() && Icon.size() == QSize(Size, Size);
        std::printf("%s: %s\n", qPrintable(Path),
                    Good ? "decodes at its folder's size"
                         : qPrintable(Icon.isNull() ? Reader.errorString()
                                                    : QStringLiteral("decodes at %1x%2")
                                                          .arg(Icon.width())
                                                          .arg(Icon.height())));
        ++Checked;
        Failed += Good ? 0 : 1;
    }
    if (Checked == 0)
        std::printf("%s: no icon folders\n", argv[1]);
    // Zero folders must fail too, or a wrong path would pass.
    return Checked > 0 && Failed == 0 ? 0 : 1;
}
