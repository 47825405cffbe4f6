// The About window: the game's icon, name, version, the maker's two links and the rules.
#pragma once

#include <QDialog>

#include "ui_UnitFormAbout.h"

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget* Parent = nullptr);

    Ui::TFormAbout ui;

    void Button1Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* Event) override;
};
