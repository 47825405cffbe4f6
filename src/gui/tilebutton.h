// A tile of the board: a picture button that shows plainly when the keyboard is on it.
#pragma once

#include <QPushButton>

class TTileButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* Event) override;
};
