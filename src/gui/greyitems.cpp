// A proxy of the application's style that lets a menu's grey items become its active one.
#include "greyitems.h"

#include <QMenu>
#include <QProxyStyle>

namespace {

class TGreyItemsSpeak final : public QProxyStyle {
public:
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override {
        if (Hint == SH_Menu_AllowActiveAndDisabled) {
            return 1;
        }
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

} // namespace

void LetGreyItemsSpeak(QMenu& Menu) {
    auto* style = new TGreyItemsSpeak;
    style->setParent(&Menu);
    Menu.setStyle(style);
}
