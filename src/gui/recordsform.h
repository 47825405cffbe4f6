// The records window: for each level of the board's size the games won and the best result won
// without help.
#pragma once

#include <QDialog>

#include "records.h"

class QLabel;
class QTableWidget;

class TFormRecords : public QDialog {
    Q_OBJECT

public:
    explicit TFormRecords(QWidget* Parent = nullptr);

    // Shows the records of the board of Width, and beneath them what went wrong with their file,
    // if anything.
    void ShowRecords(int Width, const TRecords& Records, const QString& Problem);

    // The level's name and band on a board of Width as the difficulty menu writes it, without
    // its access key; a size without levels has names only.
    static QString LevelName(int Width, int Level);

private:
    QTableWidget* Grid = nullptr;
    QLabel* Problem = nullptr;
};
