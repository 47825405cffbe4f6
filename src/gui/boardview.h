// The board on screen: a tile for each cell of a board of any width, laid out in the window's
// board panel, with its picture or number, its name for a screen reader and its place in the tab
// order; the focus follows a tile as it slides.
#pragma once

#include <QIcon>
#include <QObject>

#include <array>
#include <span>
#include <vector>

#include "board.h"

class QPushButton;
class QWidget;

class TBoardView final : public QObject {
    Q_OBJECT

public:
    // Panel holds the nine designed tiles: the 3x3 board is them as designed, and a larger board
    // lays them out again as its first nine cells and makes the rest.
    TBoardView(QWidget& Panel, const std::array<QPushButton*, 9>& Designed);

    int Width() const { return Shown.Width(); }
    // The tiles of the cells, row by row; cell c is named Button<c+1> and tagged c.
    std::span<QPushButton* const> Tiles() const { return {Cells.data(), Cells.size()}; }
    // The board as the tiles show it.
    const TBoard& Drawn() const { return Shown; }

    // Makes and lays out the tiles of a board of Width, or takes the extra ones away again. The
    // tiles then show Width's goal until the next Show.
    void SetWidth(int Width);
    // Puts Board on the tiles. A focused tile that becomes the empty cell hands the focus to the
    // tile that now shows its number, so the focus never rests on a hidden tile.
    void Show(const TBoard& Board);

signals:
    // A tile that SetWidth made, for whoever watches the tiles' clicks and keys.
    void TileMade(QPushButton* Tile);

private:
    void Describe();

    QWidget& Panel;
    std::array<QPushButton*, 9> Designed;
    std::array<QRect, 9> DesignedPlaces;
    std::vector<QPushButton*> Cells;
    std::array<QIcon, 9> Pictures; // the 3x3 tiles' pictures by number; loaded once
    TBoard Shown = TBoard::Goal(3);
};
