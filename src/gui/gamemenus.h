// The items that play to get better, in the Game and Solution menus: undo and redo, sizes and
// levels, the records and the statistics, the fewest moves, the replay and the review. Named as the
// window and its tests know them; their captions are the window's.
#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "board.h"
#include "session.h"

class QAction;
class QActionGroup;
class QMenu;
class QObject;
class QWidget;

struct TGameItems {
    QAction* NUndo = nullptr;
    QAction* NRedo = nullptr;
    QAction* NFewest = nullptr;
    QAction* NRecords = nullptr;
    QAction* NReplay = nullptr;
    QAction* NCopy = nullptr;        // the board as text, to the clipboard
    QAction* NPaste = nullptr;       // a game from the clipboard's position
    QAction* NEnter = nullptr;       // a game from a position typed in
    QAction* NKeep = nullptr;        // unfinished games kept; on by default
    QAction* NReview = nullptr;      // the review window, on a width that has one
    QAction* NStatistics = nullptr;  // the statistics window
    QActionGroup* NLevels = nullptr; // each level's item holds its number as data
    QActionGroup* NSizes = nullptr;  // each size's item holds its width as data
    // The window's own controls that New Game's state holds: the board, New Game, Solve, Next
    // Move and Show Progress, the last of them checked as the view says.
    std::vector<QObject*> Controls;
    QAction* Progress = nullptr;

    // The menus and their items as the session's view says: enabled, ticked and their tips. A
    // view that changes none of it touches nothing, so a slide costs the menus nothing.
    void Show(const TView& View);
    // A check mark that Qt flipped at a click: the next Show puts every item as the view says.
    void Forget() { Shown.reset(); }
    // The levels' captions name the bands of the board's width.
    void NameLevels(int Width) const;

private:
    using TShown = std::tuple<TCommands, int, int, bool, bool, bool>;
    std::optional<TShown> Shown;
    void ShowLookBack(const TView& View) const;
};

TGameItems AddGameItems(QWidget& Window, QMenu& Game, QMenu& Solution);
