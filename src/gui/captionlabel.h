// A label the core can write through its caption interface: the progress window's counters.
#pragma once

#include <QLabel>
#include <QString>

#include "caption.h"

class TCaptionLabel : public QLabel, public TCaption {
    Q_OBJECT

public:
    using QLabel::QLabel;

    void SetCaption(const std::string& Text) override { setText(QString::fromStdString(Text)); }
};
