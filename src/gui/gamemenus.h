// The items that play to get better, in the Game and Solution menus: undo and redo, sizes and
// levels, the records and the statistics, the fewest moves, the replay and the review. Named as the
// window and its tests know them; their captions are the window's.
#pragma once

#include "board.h"
#include "session.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

struct TGameItems {
    QAction* NUndo = nullptr;
    QAction* NRedo = nullptr;
    QAction* NFewest = nullptr;
    QAction* NRecords = nullptr;
    QAction* NReplay = nullptr;
    QAction* NReview = nullptr;      // the review window, on a width that has one
    QAction* NStatistics = nullptr;  // the statistics window
    QActionGroup* NLevels = nullptr; // each level's item holds its number as data
    QActionGroup* NSizes = nullptr;  // each size's item holds its width as data

    // The menus and their items as the session's view says: enabled, ticked and their tips.
    void Show(const TView& View) const;
    // The levels' captions name the bands of the board's width.
    void NameLevels(int Width) const;

private:
    void ShowLookBack(const TView& View) const;
};

TGameItems AddGameItems(QWidget& Window, QMenu& Game, QMenu& Solution);
