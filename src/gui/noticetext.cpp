// The notices' texts: the records' as they have always been, the history's and the kept games'
// beside them, and a refused position's reason.
#include "noticetext.h"

#include <QCoreApplication>
#include <QStringList>

#include "recordsfile.h"

namespace {

// Turns trouble codes and refusals into sentences for the player. NoticeText picks the wording by
// the kind of file, then by its trouble; RefusalText puts a refused position's reason into one
// sentence. These functions belong to no QObject class, so they look their texts up under the
// shared context "TNotice". Numbers go in after the lookup, so that one translation serves every
// value.
QString GamesText(TFileTrouble Trouble) {
    switch (Trouble) {
    case TFileTrouble::Unreadable:
        return QCoreApplication::translate("TNotice",
                                           "无法读取未完成的棋局，本次的棋局只保留到退出。");
    case TFileTrouble::Foreign:
        return QCoreApplication::translate(
            "TNotice",
            "未完成棋局的文件不是这一版本的Mosaro写的，没有改动它；本次的棋局只保留到退出。");
    case TFileTrouble::Corrupt:
        return QCoreApplication::translate("TNotice",
                                           "未完成棋局的文件已损坏，保留了能读出的棋局。");
    case TFileTrouble::CannotSave:
        return QCoreApplication::translate("TNotice",
                                           "无法保存未完成的棋局，本次的棋局只保留到退出。");
    }
    return {};
}

} // namespace

// Lines keep the order of the notices, repeats included; no notices give an empty string.
QString NoticeText(const std::vector<TFileNotice>& Notices) {
    QStringList lines;
    for (const TFileNotice& notice : Notices) {
        switch (notice.File) {
        case TKeptFileKind::Records:
            lines << RecordsTroubleText(notice.Trouble);
            break;
        case TKeptFileKind::History:
            lines << HistoryTroubleText(notice.Trouble);
            break;
        case TKeptFileKind::Games:
            lines << GamesText(notice.Trouble);
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString RefusalText(const TRefusal& Refusal) {
    // An unsolvable pair is told first, even if an error is set too; with neither set the text is
    // empty.
    if (Refusal.Unsolvable) {
        return QCoreApplication::translate("TNotice", "这个局面无法完成：要对调%1和%2两块才行。")
            .arg(Refusal.Unsolvable->First)
            .arg(Refusal.Unsolvable->Second);
    }
    if (!Refusal.Error) {
        return {};
    }
    const TPositionError& error = *Refusal.Error;
    switch (error.Fault) {
    case TPositionFault::NotANumber:
        return QCoreApplication::translate("TNotice", "“%1”不是数字。")
            .arg(QString::fromStdString(ShownToken(error)));
    case TPositionFault::Count:
        return QCoreApplication::translate("TNotice", "有%1个数字；局面要9、16或25个数字。")
            .arg(error.Count);
    case TPositionFault::OutOfRange:
        // One arg fills both places of %2: Value 9, Width 3 and Most 8 read “9超出范围：3×3的棋盘用0到8。”
        return QCoreApplication::translate("TNotice", "%1超出范围：%2×%2的棋盘用0到%3。")
            .arg(error.Value)
            .arg(error.Width)
            .arg(error.Most);
    case TPositionFault::Twice:
        return QCoreApplication::translate("TNotice", "%1出现了两次，缺少%2。")
            .arg(error.Value)
            .arg(error.Missing);
    }
    return {};
}
