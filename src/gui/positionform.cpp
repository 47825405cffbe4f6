// The position dialog: the core reads the text; the dialog says what it found.
#include "positionform.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "noticetext.h"
#include "position.h"

// Lays out a line for the text, a label for the verdict and the buttons, and has the text checked
// again on each change. Check alone decides whether the start button can be pressed: it needs a
// text that parses into a board with nothing found to make it unsolvable. The dialog keeps no
// board; Text() gives back the raw line, to be parsed anew.
TFormPosition::TFormPosition(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("FormPosition"));
    setWindowTitle(tr("输入局面"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(tr("按行输入各格的数字，空格用0，数字之间用空格、逗号或斜线隔开："
                                 "例如 1 2 3 / 4 5 6 / 7 8 0"),
                              this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    Line = new QLineEdit(this);
    Line->setObjectName(QStringLiteral("PositionText"));
    Line->setAccessibleName(tr("局面"));
    prompt->setBuddy(Line);
    layout->addWidget(Line);
    Word = new QLabel(this);
    Word->setObjectName(QStringLiteral("PositionWord"));
    Word->setWordWrap(true);
    Word->setAccessibleDescription(tr("局面检查"));
    layout->addWidget(Word);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(tr("开始"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    layout->addWidget(Buttons);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Line, &QLineEdit::textChanged, this, [this] { Check(); });
    setMinimumWidth(420);
    // Opened to be typed into.
    Line->setFocus();
    // No textChanged has come yet, so this first call is what greys the start button for the empty
    // line; it needs Line, Word and Buttons to exist.
    Check();
}

QString TFormPosition::Text() const {
    return Line->text();
}

void TFormPosition::Check() {
    const std::string text = Line->text().toStdString();
    const TParsedPosition parsed = ParsePosition(text);
    QString word;
    bool good = false;
    // An empty line is not called a mistake, yet good stays false and the start button grey.
    if (Line->text().trimmed().isEmpty()) {
        word = {};
    } else if (!parsed.Board) {
        word = RefusalText(TRefusal{parsed.Error, std::nullopt});
    } else if (const std::optional<TUnsolvable> why = WhyUnsolvable(*parsed.Board)) {
        word = RefusalText(TRefusal{std::nullopt, why});
    } else {
        good = true;
        word = tr("%1×%1的局面，可以开始。").arg(parsed.Board->Width());
    }
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(good);
    // Only a changed verdict is written and announced, so typing that leaves it the same does not
    // make a screen reader repeat it.
    if (Word->text() != word) {
        Word->setText(word);
        Line->setAccessibleDescription(word);
        // Heard as it changes, not only when the player goes looking for it.
        QAccessibleEvent changed(Word, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}
