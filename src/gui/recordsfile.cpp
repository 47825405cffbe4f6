// Reading and writing the records file; its text is the core's.
#include "recordsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

#include "settings.h"

namespace {

// Far beyond any records file of ours: a bigger one is not ours, and is not read into memory.
constexpr qint64 LargestFile = 64 * 1024;
// A save takes milliseconds; another copy of the game holding the lock longer than this has
// died with it, and QLockFile takes a lock whose process is gone at once.
constexpr int LockPatience = 500;

} // namespace

TRecordsFile::TRecordsFile(QString Path) : Path(std::move(Path)) {}

QString TRecordsFile::DefaultPath(int Width) {
    const QString name =
        Width == 3 ? QStringLiteral("records") : QStringLiteral("records-%1x%1").arg(Width);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QLatin1String(ApplicationId) + QLatin1Char('/') + name;
}

QString TRecordsFile::Load() {
    if (!Loaded) {
        Loaded = true;
        ReadTrouble = Read();
    }
    return ReadTrouble;
}

QString TRecordsFile::Read() {
    QFile file(Path);
    if (!file.exists()) {
        State = TState::Fine;
        OnDisk = TRecords();
        return {};
    }
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestFile) {
        State = TState::Unreadable;
        return tr("无法读取成绩记录，本次成绩不会保存。");
    }
    const QByteArray text = file.read(LargestFile);
    const TRecords::TParsed parsed =
        TRecords::Parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (parsed.Foreign) {
        State = TState::Foreign;
        return tr("成绩记录文件不是这一版本的Mosaro写的，没有改动它；本次成绩不会保存。");
    }
    State = TState::Fine;
    OnDisk = parsed.Records;
    return parsed.Corrupt ? tr("成绩记录已损坏，保留了能读出的部分。") : QString();
}

bool TRecordsFile::AddWin(const TWin& Win) {
    Load();
    TRecords all = Records();
    Unsaved.AddWin(Win);
    return all.AddWin(Win);
}

TRecords TRecordsFile::Records() const {
    TRecords all = OnDisk;
    all.Merge(Unsaved);
    return all;
}

QString TRecordsFile::Problem() const {
    QStringList problems = {ReadTrouble, SaveTrouble};
    problems.removeAll(QString());
    return problems.join(QLatin1Char('\n'));
}

QString TRecordsFile::Save() {
    Load();
    if (State != TState::Fine) {
        SaveTrouble.clear();
        return ReadTrouble;
    }
    const QString cannot = tr("无法保存成绩记录，本次成绩只保留到退出。");
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QLockFile lock(Path + QStringLiteral(".lock"));
    if (!lock.tryLock(LockPatience)) {
        return SaveTrouble = cannot;
    }
    // Another copy of the game may have saved since this one read the file.
    if (const QString trouble = Read(); !trouble.isEmpty()) {
        ReadTrouble = trouble;
    }
    if (State != TState::Fine) {
        SaveTrouble.clear();
        return ReadTrouble;
    }
    TRecords merged = OnDisk;
    merged.Merge(Unsaved);
    QSaveFile file(Path);
    const std::string text = merged.Serialise();
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        return SaveTrouble = cannot;
    }
    OnDisk = merged;
    Unsaved = TRecords();
    SaveTrouble.clear();
    return {};
}
