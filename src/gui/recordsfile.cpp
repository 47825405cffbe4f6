// Reading and writing the records file; its text is the core's.
#include "recordsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

#include "settings.h"

namespace {

// Far beyond any records file of ours: a bigger one is not ours, and is not read into memory.
constexpr qint64 LargestFile = 64 * 1024;

} // namespace

TRecordsFile::TRecordsFile(QString Path) : Path(std::move(Path)) {}

QString TRecordsFile::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QLatin1String(ApplicationId) + QStringLiteral("/records");
}

QString TRecordsFile::Load() {
    if (Loaded) {
        return Trouble;
    }
    Loaded = true;
    QFile file(Path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestFile) {
        Unreadable = true;
        Trouble = tr("无法读取成绩记录，本次成绩不会保存。");
        return Trouble;
    }
    const QByteArray text = file.read(LargestFile);
    TRecords::TParsed parsed = TRecords::Parse(std::string_view(text.constData(), text.size()));
    Records = parsed.Records;
    if (parsed.Corrupt) {
        Trouble = tr("成绩记录已损坏，保留了能读出的部分。");
    }
    return Trouble;
}

QString TRecordsFile::Save() {
    const QString cannot = tr("无法保存成绩记录。");
    if (Unreadable) {
        return cannot;
    }
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QSaveFile file(Path);
    const std::string text = Records.Serialise();
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        return cannot;
    }
    return {};
}
