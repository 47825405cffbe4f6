// The board's tiles: made, laid out and named for the board's width, and drawn for its cells.
#include "boardview.h"

#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

#include "tilebutton.h"

namespace {

// A tile picture with its lower-left pixel's colour left out, as bitmap buttons draw it.
QPixmap MaskedPicture(const QString& Path) {
    const QImage image(Path);
    QPixmap picture = QPixmap::fromImage(image);
    if (!image.isNull()) {
        const QColor transparent = image.pixelColor(0, image.height() - 1);
        picture.setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
    }
    return picture;
}

// The tile's picture at 1x, and at 2x for screens that have the pixels for it.
QIcon LoadTileIcon(int Value) {
    QIcon icon(MaskedPicture(QStringLiteral(":/tiles/%1.bmp").arg(Value)));
    QPixmap sharp = MaskedPicture(QStringLiteral(":/tiles/%1@2x.bmp").arg(Value));
    if (!sharp.isNull()) {
        sharp.setDevicePixelRatio(2);
        icon.addPixmap(sharp);
    }
    return icon;
}

void SetAccessibleText(QWidget* Widget, const QString& Name, const QString& Description) {
    // Each change is an event for a screen reader: send only real ones.
    if (Widget->accessibleName() != Name) {
        Widget->setAccessibleName(Name);
    }
    if (Widget->accessibleDescription() != Description) {
        Widget->setAccessibleDescription(Description);
    }
}

} // namespace

TBoardView::TBoardView(QWidget& Panel, const std::array<QPushButton*, 9>& Designed)
    : QObject(&Panel), Panel(Panel), Designed(Designed), Cells(Designed.begin(), Designed.end()) {
    setObjectName(QStringLiteral("BoardView"));
    for (std::size_t i = 0; i < Designed.size(); ++i) {
        DesignedPlaces[i] = Designed[i]->geometry();
    }
    for (int v = 1; v <= 8; ++v) {
        Pictures[static_cast<std::size_t>(v)] = LoadTileIcon(v);
    }
}

void TBoardView::SetWidth(int Width) {
    const TBoard goal = TBoard::Goal(Width);
    if (Width == Shown.Width()) {
        return;
    }
    const auto size = static_cast<std::size_t>(goal.Size());
    // The extra tiles of a larger board go first, so that none is left holding the focus.
    while (Cells.size() > size) {
        delete Cells.back();
        Cells.pop_back();
    }
    QWidget* holder = Designed[0]->parentWidget();
    while (Cells.size() < size) {
        auto* tile = new TTileButton(holder);
        tile->setObjectName(QStringLiteral("Button%1").arg(Cells.size() + 1));
        tile->setProperty("Tag", static_cast<int>(Cells.size()));
        tile->setAutoDefault(false);
        tile->setFocusPolicy(Designed[0]->focusPolicy());
        Cells.push_back(tile);
        emit TileMade(tile);
    }
    if (Width == 3) {
        for (std::size_t i = 0; i < Designed.size(); ++i) {
            Designed[i]->setGeometry(DesignedPlaces[i]);
        }
    } else {
        // The designed tiles' square, shared out: neighbours overlap by a pixel as they do there.
        const QRect square = DesignedPlaces[0].united(DesignedPlaces[8]);
        const int side = (square.width() + Width - 1) / Width;
        const int step = side - 1;
        const int margin = (square.width() - (Width * step + 1)) / 2;
        for (int cell = 0; cell < goal.Size(); ++cell) {
            Cells[static_cast<std::size_t>(cell)]->setGeometry(
                square.left() + margin + cell % Width * step,
                square.top() + margin + cell / Width * step, side, side);
        }
    }
    // Tab goes row by row, as the 3x3's designed order does.
    for (std::size_t i = 1; i < Cells.size(); ++i) {
        QWidget::setTabOrder(Cells[i - 1], Cells[i]);
    }
    Shown = goal;
    Show(goal);
}

void TBoardView::Show(const TBoard& Board) {
    if (Board.Width() != Shown.Width()) {
        SetWidth(Board.Width());
    }
    QWidget* focused = Panel.window()->focusWidget();
    const auto focusedTile = std::find(Cells.begin(), Cells.end(), focused);
    const int focusedNumber =
        focusedTile == Cells.end() ? 0 : Shown.At(static_cast<int>(focusedTile - Cells.begin()));
    const bool pictures = Board.Width() == 3;
    for (int cell = 0; cell < Board.Size(); ++cell) {
        auto* tile = static_cast<TTileButton*>(Cells[static_cast<std::size_t>(cell)]);
        const int v = Board.At(cell);
        if (v != 0) {
            // A designed tile serves every width: what one width draws on it, another clears.
            // Only a change is set, since each repaints the tile.
            const QIcon& icon = pictures ? Pictures[static_cast<std::size_t>(v)] : QIcon();
            if (tile->icon().cacheKey() != icon.cacheKey()) {
                tile->setIcon(icon);
            }
            tile->SetNumber(pictures ? 0 : v);
            tile->setVisible(true);
        } else {
            tile->setVisible(false);
        }
    }
    Shown = Board;
    Describe();
    // A focused tile that has just become the empty cell hands the focus on.
    if (focusedTile == Cells.end() || !(*focusedTile)->isHidden()) {
        return;
    }
    QPushButton* next = nullptr;
    for (int cell = 0; cell < Board.Size(); ++cell) {
        if (focusedNumber != 0 && Board.At(cell) == focusedNumber) {
            next = Cells[static_cast<std::size_t>(cell)];
        }
    }
    if (next == nullptr || next->isHidden()) {
        next = *std::find_if(Cells.begin(), Cells.end(),
                             [](const QPushButton* tile) { return !tile->isHidden(); });
    }
    next->setFocus(Qt::OtherFocusReason);
}

// What a screen reader says: each tile's number and place, and the whole board in reading order.
void TBoardView::Describe() {
    const auto name = [](int Value) { return Value == 0 ? tr("空") : QString::number(Value); };
    QStringList rows;
    const int width = Shown.Width();
    for (int r = 0; r < width; ++r) {
        QStringList row;
        for (int c = 0; c < width; ++c) {
            const int cell = width * r + c;
            row << name(Shown.At(cell));
            SetAccessibleText(Cells[static_cast<std::size_t>(cell)], name(Shown.At(cell)),
                              tr("第%1行，第%2列").arg(r + 1).arg(c + 1));
        }
        rows << row.join(QLatin1Char(' '));
    }
    SetAccessibleText(&Panel, rows.join(tr("，", "between the rows of the board")), tr("棋盘"));
}
