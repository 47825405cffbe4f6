// The About command of the main window: a fresh modal About window for each request.
#include <memory>

#include "UPub_Version.h"
#include "UnitFormAbout.h"
#include "mainform.h"
#include "settings.h"

// Builds the About window, fits its title, captions and rules to the width of the board in play,
// and runs it until the player closes it. The window starts from its laid-out texts on each call,
// so nothing written here carries over to the next. An ended session opens nothing.
void TForm1::NAboutClick(QObject* /*Sender*/) {
    if (Session->Ended()) {
        return;
    }
    // Owned here as well as parented: leaving the function deletes it, which also takes it off the
    // main window's children.
    const auto FormAbout = std::make_unique<TFormAbout>(this);
    FormAbout->setWindowTitle(tr("关于"));
    const int width = Session->Game().Width();
    FormAbout->ui.Label1->setText(width == 3 ? tr("Mosaro游戏(3x3 数字版)")
                                             : tr("Mosaro游戏(%1x%1 数字版)").arg(width));
    FormAbout->ui.Label5->setText(tr("主页:"));
    FormAbout->ui.Label6->setText(tr("邮箱:"));
    const QString HomePage = QString::fromUtf8(HomePageAddress);
    FormAbout->ui.RzURLLabel4->SetCaption(HomePage);
    FormAbout->ui.RzURLLabel4->SetHint(HomePage);
    FormAbout->ui.RzURLLabel4->SetUrl(QUrl(HomePage));
    FormAbout->ui.Memo1->hide();
    FormAbout->ui.Memo2->show();
    // The layout's rules count the 3x3 board's tiles; a larger board's count its own.
    if (width != 3) {
        // Width 4 gives 15 tiles on 16 places, as one place stays empty.
        FormAbout->ui.Memo2->setPlainText(
            tr("数字拼盘拼盘游戏是一有趣的智力游戏。窗体上%1个标有数字的按钮的位置将随机摆放"
               "(窗体上一共有%2个可放置按钮的位置),"
               "单击和空位相邻的按钮，该按钮将可移动到当前的空位上。"
               "\n\n该数字拼盘的游戏规则是，当将窗体上的按钮按顺序排列好即算完成。"
               "\n\n移动按钮的次数越少，你的技术就越高。")
                .arg(width * width - 1)
                .arg(width * width));
    }
    FormAbout->ui.Button1->setText(tr("关闭"));
    const std::string Version =
        ReplaceVersion(FormAbout->ui.Label2->text().toStdString(), MOSARO_VERSION);
    FormAbout->ui.Label2->setText(QString::fromStdString(Version));
    FormAbout->exec();
}
