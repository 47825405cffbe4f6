// Reading and writing the records file; its text and its rules are the core's.
#include "recordsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <utility>

#include "settings.h"

namespace {

// A save takes milliseconds; another copy of the game holding the lock longer than this has
// died with it, and QLockFile takes a lock whose process is gone at once.
constexpr int LockPatience = 500;

} // namespace

// The header names this type without defining it, so QLockFile is needed in this source alone. An
// object of it stands for one attempt at the lock: destroying it gives up a lock that it holds.
class TRecordsFile::TLock {
public:
    explicit TLock(const QString& Path) : File(Path) {}
    QLockFile File;
};

TRecordsFile::TRecordsFile(QString Path) : Path(std::move(Path)) {}

// Defined here because unique_ptr needs the whole of TLock to delete it, and the header has only
// its name.
TRecordsFile::~TRecordsFile() = default;

QString TRecordsFile::DefaultPath(int Width) {
    // One arg() fills both places of %1: a width of 4 gives "records-4x4".
    const QString name =
        Width == 3 ? QStringLiteral("records") : QStringLiteral("records-%1x%1").arg(Width);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QLatin1String(ApplicationId) + QLatin1Char('/') + name;
}

QString TRecordsFile::HistoryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QLatin1String(ApplicationId) + QStringLiteral("/history");
}

QString TRecordsFile::GamesPath() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value counts as unset, as the XDG rules ask; taken as it is, it would put the
    // games wherever the program was started.
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QLatin1Char('/') + QLatin1String(ApplicationId) + QStringLiteral("/games");
}

// Text changes only when the answer is Read; Missing and Unreadable leave it as the caller had it.
TSharedFile::TRead TRecordsFile::Read(std::string& Text, std::size_t Most) {
    QFile file(Path);
    if (!file.exists()) {
        return TRead::Missing;
    }
    // A file larger than Most is refused whole, not cut short: half a file could pass for a
    // damaged one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(Most)) {
        return TRead::Unreadable;
    }
    // The limit is given again because the file may grow after its size was taken.
    const QByteArray text = file.read(static_cast<qint64>(Most));
    Text.assign(text.constData(), static_cast<std::size_t>(text.size()));
    return TRead::Read;
}

bool TRecordsFile::Lock() {
    // The lock file lies beside the records file, so on a first run the folder must exist before
    // tryLock can create anything in it.
    QDir().mkpath(QFileInfo(Path).absolutePath());
    Held = std::make_unique<TLock>(Path + QStringLiteral(".lock"));
    if (!Held->File.tryLock(LockPatience)) {
        // Held is kept only with the lock taken, so a failed attempt leaves nothing behind for
        // Unlock.
        Held.reset();
        return false;
    }
    return true;
}

void TRecordsFile::Unlock() {
    // Does nothing when no lock is held.
    Held.reset();
}

// QSaveFile writes to a temporary file and puts it in place of the old one at commit(). If opening
// or writing fails, the && chain stops before that, and the old file stays as it was. The folder
// must exist already; Lock creates it.
bool TRecordsFile::Write(const std::string& Text) {
    QSaveFile file(Path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(Text.data(), static_cast<qint64>(Text.size())) ==
               static_cast<qint64>(Text.size()) &&
           file.commit();
}

QString RecordsTroubleText(TFileTrouble Trouble) {
    switch (Trouble) {
    case TFileTrouble::Unreadable:
        return QCoreApplication::translate("TRecordsFile", "无法读取成绩记录，本次成绩不会保存。");
    case TFileTrouble::Foreign:
        return QCoreApplication::translate(
            "TRecordsFile", "成绩记录文件不是这一版本的Mosaro写的，没有改动它；本次成绩不会保存。");
    case TFileTrouble::Corrupt:
        return QCoreApplication::translate("TRecordsFile", "成绩记录已损坏，保留了能读出的部分。");
    case TFileTrouble::CannotSave:
        return QCoreApplication::translate("TRecordsFile",
                                           "无法保存成绩记录，本次成绩只保留到退出。");
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new trouble has no text here.
    return {};
}

namespace {

// Text is the function that words one trouble, so the records and the history share this joining.
// No troubles give an empty string.
QString Lines(const std::vector<TFileTrouble>& Troubles, QString (*Text)(TFileTrouble)) {
    QStringList lines;
    for (const TFileTrouble trouble : Troubles) {
        lines << Text(trouble);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString RecordsTroublesText(const std::vector<TFileTrouble>& Troubles) {
    return Lines(Troubles, RecordsTroubleText);
}

QString HistoryTroubleText(TFileTrouble Trouble) {
    switch (Trouble) {
    case TFileTrouble::Unreadable:
        return QCoreApplication::translate("TRecordsFile",
                                           "无法读取对局历史，本次赢下的局不会保存进去。");
    case TFileTrouble::Foreign:
        return QCoreApplication::translate(
            "TRecordsFile",
            "对局历史文件不是这一版本的Mosaro写的，没有改动它；本次赢下的局只保留到退出。");
    case TFileTrouble::Corrupt:
        return QCoreApplication::translate("TRecordsFile", "对局历史已损坏，保留了能读出的部分。");
    case TFileTrouble::CannotSave:
        return QCoreApplication::translate("TRecordsFile",
                                           "无法保存对局历史，本次赢下的局只保留到退出。");
    }
    return {};
}

QString HistoryTroublesText(const std::vector<TFileTrouble>& Troubles) {
    return Lines(Troubles, HistoryTroubleText);
}
