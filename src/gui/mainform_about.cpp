// The About command of the main window: a fresh modal About window for each request.
#include <memory>

#include "UPub_Version.h"
#include "UnitFormAbout.h"
#include "mainform.h"
#include "settings.h"

void TForm1::NAboutClick(QObject* /*Sender*/) {
    if (Closed) {
        return;
    }
    // The main window is the parent, yet the pointer deletes the dialog first on return; QObject's
    // destructor then takes it off the parent's list, so it is not deleted twice.
    const auto FormAbout = std::make_unique<TFormAbout>(this);
    FormAbout->setWindowTitle(tr("关于"));
    FormAbout->ui.Label1->setText(tr("Mosaro游戏(3x3 数字版)"));
    FormAbout->ui.Label5->setText(tr("主页:"));
    FormAbout->ui.Label6->setText(tr("邮箱:"));
    const QString HomePage = QString::fromUtf8(HomePageAddress);
    FormAbout->ui.RzURLLabel4->SetCaption(HomePage);
    FormAbout->ui.RzURLLabel4->SetHint(HomePage);
    FormAbout->ui.RzURLLabel4->SetUrl(QUrl(HomePage));
    FormAbout->ui.Memo1->hide();
    FormAbout->ui.Memo2->show();
    FormAbout->ui.Button1->setText(tr("关闭"));
    // Label2's present text is the input, so it is read before being overwritten; both conversions
    // use UTF-8.
    const std::string Version = ReplaceVersion(FormAbout->ui.Label2->text().toStdString(), "2.5");
    FormAbout->ui.Label2->setText(QString::fromStdString(Version));
    // Blocks in its own event loop until the dialog closes, so every caption must be set before
    // it.
    FormAbout->exec();
}
