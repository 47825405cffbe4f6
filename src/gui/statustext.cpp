// The status texts, translated in the main window's context, where they have always been.
#include "statustext.h"

#include <QCoreApplication>

QString StatusText(const TStatus& Status) {
    const QString count = QString::number(Status.Count);
    switch (Status.Kind) {
    case TStatusKind::Blank:
        return {};
    case TStatusKind::Moves:
        // A position of the player's own says so; a drawn game's text is as it always was.
        return Status.Own ? QCoreApplication::translate("TForm1", "你的局面：已走%1步").arg(count)
                          : QCoreApplication::translate("TForm1", "Move: %1").arg(count);
    case TStatusKind::Solved:
        return Status.Own ? QCoreApplication::translate("TForm1", "你的局面：%1步完成").arg(count)
                          : QCoreApplication::translate("TForm1", "Position solved in %1 move(s).")
                                .arg(count);
    case TStatusKind::PleaseWait:
        return QCoreApplication::translate("TForm1", "Please wait...");
    case TStatusKind::BuildingTables:
        return QCoreApplication::translate("TForm1", "正在建立求解用的表，需要几秒钟…");
    case TStatusKind::StillSearching:
        return QCoreApplication::translate("TForm1", "仍在求解…按Esc键可中断。");
    case TStatusKind::BreakRequested:
        return QCoreApplication::translate("TForm1", "Break requested.");
    case TStatusKind::CannotSolve:
        return QCoreApplication::translate("TForm1", "Cannot solve position.");
    case TStatusKind::SolveFailed:
        return QCoreApplication::translate("TForm1", "Solve failed.");
    case TStatusKind::Step: {
        // The 5x5 board's answer is a good one, quickly found, not the fewest: it says so.
        const QString step = count + QLatin1Char('/') + QString::number(Status.Steps);
        return Status.Good
                   ? QCoreApplication::translate("TForm1", "%1，一个好的解法，但不是最少步数")
                         .arg(step)
                   : step;
    }
    case TStatusKind::EvenDraw:
        return QCoreApplication::translate("TForm1", "随机局面：难度局面要等求解用的表建好");
    }
    return {};
}
