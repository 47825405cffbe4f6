// The game's own menu items: made once, then shown as the session's view says.
#include "gamemenus.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

#include "greyitems.h"
#include "recordsform.h"

namespace {

QAction* NewAction(QObject* Parent, const char* Name, const QString& Text) {
    auto* action = new QAction(Text, Parent);
    action->setObjectName(QLatin1String(Name));
    return action;
}

QMenu* NewMenu(QMenu& Parent, const char* Name, const QString& Title) {
    QMenu* menu = Parent.addMenu(Title);
    menu->setObjectName(QLatin1String(Name));
    menu->setFont(Parent.font());
    return menu;
}

// The statistics beside the records, and the review after the replay.
void AddLookBackItems(TGameItems& Items, QWidget& Window, QMenu& Game, QMenu& Solution) {
    Items.NStatistics =
        NewAction(&Window, "NStatistics", QCoreApplication::translate("TForm1", "统计(&T)"));
    // Beside the records it grew from.
    const QList<QAction*> items = Game.actions();
    const qsizetype records = items.indexOf(Items.NRecords);
    Game.insertAction(records + 1 < items.size() ? items[records + 1] : nullptr, Items.NStatistics);
    Items.NReview =
        NewAction(&Window, "NReview", QCoreApplication::translate("TForm1", "复盘(&V)"));
    Solution.addAction(Items.NReview);
}

} // namespace

TGameItems AddGameItems(QWidget& Window, QMenu& Game, QMenu& Solution) {
    TGameItems items;
    items.NUndo = NewAction(&Window, "NUndo", QCoreApplication::translate("TForm1", "撤销(&U)"));
    items.NUndo->setShortcut(QKeySequence::fromString(QStringLiteral("Ctrl+Z")));
    items.NRedo = NewAction(&Window, "NRedo", QCoreApplication::translate("TForm1", "重做(&R)"));
    items.NRedo->setShortcuts({QKeySequence::fromString(QStringLiteral("Ctrl+Y")),
                               QKeySequence::fromString(QStringLiteral("Ctrl+Shift+Z"))});
    QMenu* sizes = NewMenu(Game, "NSize", QCoreApplication::translate("TForm1", "大小(&Z)"));
    items.NSizes = new QActionGroup(&Window);
    for (int width = TBoard::MinWidth; width <= TBoard::MaxWidth; ++width) {
        QAction* item =
            sizes->addAction(QCoreApplication::translate("TForm1", "&%1×%1").arg(width));
        item->setObjectName(QStringLiteral("NSize%1").arg(width));
        item->setData(width);
        item->setCheckable(true);
        items.NSizes->addAction(item);
    }
    QMenu* levels = NewMenu(Game, "NLevel", QCoreApplication::translate("TForm1", "难度(&D)"));
    LetGreyItemsSpeak(*levels);
    LetGreyItemsSpeak(Solution);
    items.NLevels = new QActionGroup(&Window);
    for (int level = 0; level < MaxLevels; ++level) {
        QAction* item = levels->addAction(QString());
        item->setObjectName(QStringLiteral("NLevel%1").arg(level));
        item->setData(level);
        item->setCheckable(true);
        items.NLevels->addAction(item);
    }
    Game.addSeparator();
    Game.addAction(items.NUndo);
    Game.addAction(items.NRedo);
    Game.addSeparator();
    items.NRecords =
        NewAction(&Window, "NRecords", QCoreApplication::translate("TForm1", "最佳成绩(&B)"));
    Game.addAction(items.NRecords);
    Game.addSeparator();
    items.NCopy =
        NewAction(&Window, "NCopy", QCoreApplication::translate("TForm1", "复制局面(&C)"));
    items.NCopy->setShortcut(QKeySequence::fromString(QStringLiteral("Ctrl+C")));
    items.NPaste =
        NewAction(&Window, "NPaste", QCoreApplication::translate("TForm1", "粘贴局面(&P)"));
    items.NPaste->setShortcut(QKeySequence::fromString(QStringLiteral("Ctrl+V")));
    items.NEnter =
        NewAction(&Window, "NEnter", QCoreApplication::translate("TForm1", "输入局面(&E)…"));
    Game.addAction(items.NCopy);
    Game.addAction(items.NPaste);
    Game.addAction(items.NEnter);
    Game.addSeparator();
    items.NKeep =
        NewAction(&Window, "NKeep", QCoreApplication::translate("TForm1", "保留未完成的棋局(&K)"));
    items.NKeep->setCheckable(true);
    Game.addAction(items.NKeep);

    items.NFewest =
        NewAction(&Window, "NFewest", QCoreApplication::translate("TForm1", "显示最少步数(&F)"));
    items.NFewest->setCheckable(true);
    items.NReplay =
        NewAction(&Window, "NReplay", QCoreApplication::translate("TForm1", "回放本局(&L)"));
    Solution.addSeparator();
    Solution.addAction(items.NFewest);
    Solution.addAction(items.NReplay);
    AddLookBackItems(items, Window, Game, Solution);
    return items;
}

void TGameItems::NameLevels(int Width) const {
    for (QAction* item : NLevels->actions()) {
        const int level = item->data().toInt();
        item->setText(QCoreApplication::translate("TForm1", "%1(&%2)")
                          .arg(TFormRecords::LevelName(Width, level))
                          .arg(level));
    }
}

void TGameItems::Show(const TView& View) {
    const TShown shown{View.Enabled,    View.Level,        View.Width,
                       View.ShowFewest, View.ShowProgress, View.KeepGames};
    if (Shown == shown) {
        return;
    }
    Shown = shown;
    for (QObject* control : Controls) {
        control->setProperty("enabled", View.Enabled.NewGame);
    }
    Progress->setChecked(View.ShowProgress);
    NUndo->setEnabled(View.Enabled.Undo);
    // A position of the player's starts a new game: it can be given when New Game can.
    NPaste->setEnabled(View.Enabled.NewGame);
    NEnter->setEnabled(View.Enabled.NewGame);
    NKeep->setChecked(View.KeepGames);
    NRedo->setEnabled(View.Enabled.Redo);
    NReplay->setEnabled(View.Enabled.Replay);
    // A level's or a size's item starts a new game: it can be chosen when New Game can.
    NLevels->setEnabled(View.Enabled.Levels);
    NSizes->setEnabled(View.Enabled.Sizes);
    // The tick is the level New Game starts on the board on show: on 5x5 its one draw.
    NLevels->actions().at(View.Level)->setChecked(true);
    NSizes->actions().at(View.Width - TBoard::MinWidth)->setChecked(true);
    // No one can find the fewest moves of a 5x5 board in a player's time, which the levels need
    // as well: the grey items say so.
    NFewest->setEnabled(View.Enabled.Fewest);
    NFewest->setChecked(View.ShowFewest);
    NFewest->setStatusTip(View.Enabled.Fewest ? QString()
                                              : QCoreApplication::translate(
                                                    "TForm1", "5×5的最少步数太难算出，无法显示"));
    const QString levelTip =
        Offer(View.Width).HasLevels()
            ? QString()
            : QCoreApplication::translate("TForm1", "难度只用于3×3和4×4的棋盘");
    for (QAction* level : NLevels->actions()) {
        level->setStatusTip(levelTip);
    }
    ShowLookBack(View);
}

void TGameItems::ShowLookBack(const TView& View) const {
    // The review stands on the fewest moves: grey where they cannot be had, with the reason.
    const bool reviewable = Reviewable(View.Width);
    NReview->setEnabled(reviewable);
    NReview->setStatusTip(
        reviewable ? QString()
                   : QCoreApplication::translate("TForm1", "5×5的最少步数太难算出，无法复盘"));
}
