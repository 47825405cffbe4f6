// The status bar's rows and the room they take.
#include "statusfields.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QStatusBar>

namespace {

QLabel* NewField(QWidget* Parent, const char* Name, const QString& Description) {
    auto* field = new QLabel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->setAccessibleDescription(Description);
    field->hide();
    return field;
}

} // namespace

TStatusFields::TStatusFields(QStatusBar& Bar, QWidget& Frame)
    : QWidget(&Bar), Bar(Bar), Frame(Frame), BarHeight(Bar.height()),
      FrameHeight(Frame.minimumHeight()) {
    setObjectName(QStringLiteral("StatusFields"));
    StatusText = new QLabel(this);
    StatusText->setObjectName(QStringLiteral("SimpleText"));
    // A screen reader reads each field's text as its name, and what it is as its description.
    Fewest = NewField(this, "FewestText", tr("最少步数"));
    Time = NewField(this, "TimeText", tr("用时"));
    Result = NewField(this, "ResultText", tr("本局比较"));
    Notice = NewField(this, "NoticeText", tr("成绩记录"));
    Notice->setWordWrap(true);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(12);
    figures->addWidget(Fewest);
    figures->addWidget(Time);
    figures->addStretch();
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(QMargins());
    rows->setSpacing(0);
    rows->addWidget(StatusText);
    rows->addLayout(figures);
    rows->addWidget(Result);
    rows->addWidget(Notice);
    Bar.addPermanentWidget(this, 1);
}

void TStatusFields::ShowFewest(std::optional<int> Moves) {
    Show(*Fewest, Moves ? tr("最少%1步").arg(*Moves) : tr("最少…步"));
}

void TStatusFields::HideFewest() {
    Hide(*Fewest);
}

void TStatusFields::ShowTime(TMilliseconds Elapsed) {
    Show(*Time, tr("用时%1").arg(QString::fromStdString(ClockText(Elapsed))));
}

void TStatusFields::HideTime() {
    Hide(*Time);
}

void TStatusFields::ShowResult(std::optional<int> Optimum, int Moves, int Hints,
                               std::optional<TMilliseconds> Elapsed) {
    QString sentence =
        Optimum ? tr("开局最少需要%1步，你用了%2步，提示%3步").arg(*Optimum).arg(Moves).arg(Hints)
                : tr("你用了%1步，提示%2步").arg(Moves).arg(Hints);
    if (Elapsed) {
        sentence += tr("，用时%1").arg(QString::fromStdString(ClockText(*Elapsed)));
    }
    // Each change is an event for a screen reader: send only real ones.
    if (Result->accessibleDescription() != sentence) {
        Result->setAccessibleDescription(sentence);
        Result->setToolTip(sentence);
    }
    Show(*Result, Optimum ? tr("最少%1步 · 你%2步 · 提示%3步").arg(*Optimum).arg(Moves).arg(Hints)
                          : tr("你%1步 · 提示%2步").arg(Moves).arg(Hints));
}

void TStatusFields::ShowTip(const QString& Tip) {
    if (Tip.isEmpty()) {
        if (Tipped) {
            Tipped = false;
            StatusText->setText(Status);
        }
        return;
    }
    if (!Tipped) {
        Tipped = true;
        Status = StatusText->text();
    }
    StatusText->setText(Tip);
}

void TStatusFields::SetText(const QString& Text) {
    if (Tipped) {
        Status = Text;
    } else {
        StatusText->setText(Text);
    }
}

void TStatusFields::HideResult() {
    Hide(*Result);
}

void TStatusFields::Say(const QString& Text) {
    if (Text.isEmpty()) {
        Hide(*Notice);
        return;
    }
    Show(*Notice, Text);
    // Heard when it comes, not only when the player goes looking for it.
    QAccessibleEvent alert(Notice, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TStatusFields::Show(QLabel& Field, const QString& Text) {
    // Each change is an event for a screen reader: send only real ones.
    if (Field.text() != Text) {
        Field.setText(Text);
    }
    if (Field.isHidden()) {
        Field.show();
        Fit();
    } else if (Field.wordWrap() || Field.sizeHint().width() > Field.width()) {
        // A longer text ("coming" turned into a figure): its room now, not on the next pass.
        Fit();
    }
}

void TStatusFields::Hide(QLabel& Field) {
    if (!Field.isHidden()) {
        Field.hide();
        Fit();
    }
}

void TStatusFields::Fit() {
    // The rows get the width the bar gives its one stretching field; the row of figures keeps
    // its size in a layout of its own until this one asks it again.
    layout()->invalidate();
    layout()->activate();
    Bar.layout()->activate();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalSizeHint().height();
    const int extra = std::max(0, height - StatusText->sizeHint().height());
    Frame.setFixedHeight(FrameHeight + extra);
    Bar.resize(Bar.width(), BarHeight + extra);
}
