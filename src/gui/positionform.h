// Game > Enter Position: one line to type a position in, checked as it is typed, with its word
// beside it for the eye and for a screen reader.
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class TFormPosition final : public QDialog {
    Q_OBJECT

public:
    explicit TFormPosition(QWidget* Parent);

    QString Text() const;

private:
    void Check();

    QLineEdit* Line = nullptr;
    QLabel* Word = nullptr;
    QDialogButtonBox* Buttons = nullptr;
};
