// A tile of the board: a picture button, or a number drawn at the tile's size on the larger
// boards, that shows plainly when the keyboard is on it.
#pragma once

#include <QPushButton>

class TTileButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

    // The number drawn on the face in the pictures' colours; 0 draws none.
    void SetNumber(int Number);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void PaintNumber(QPainter& Painter);

    int Drawn = 0;
};
