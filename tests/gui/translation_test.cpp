// Qt's own strings come in Chinese when its catalogue is installed, and stay English without it.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

#include "translations.h"

namespace {

QStringList ContextMenuTexts() {
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("规则"));
    const std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
    QStringList texts;
    for (const QAction* item : menu->actions()) {
        if (!item->isSeparator()) {
            // Without its access key and shortcut: "Select &All\tCtrl+A" reads "Select All".
            texts << item->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
    }
    return texts;
}

// Each test leaves the application as it found it: the catalogues it installed are removed, so
// no later test depends on the order the tests run in.
class QtTranslations : public testing::Test {
protected:
    void SetUp() override {
        Before = qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(ContextMenuTexts().contains(QStringLiteral("Select All")));
    }

    void TearDown() override {
        for (QTranslator* installed :
             qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            if (!Before.contains(installed)) {
                QCoreApplication::removeTranslator(installed);
                std::unique_ptr<QTranslator> gone(installed);
            }
        }
        EXPECT_TRUE(ContextMenuTexts().contains(QStringLiteral("Select All")))
            << "a catalogue stayed installed";
    }

    QList<QTranslator*> Before;
};

TEST_F(QtTranslations, WithoutTheCatalogueNothingChanges) {
    const QTemporaryDir empty;
    EXPECT_FALSE(InstallQtTranslations(*QCoreApplication::instance(), empty.path()));
    EXPECT_TRUE(ContextMenuTexts().contains(QStringLiteral("Select All")));
}

TEST_F(QtTranslations, TheCatalogueTurnsQtsOwnStringsChinese) {
    ASSERT_TRUE(InstallQtTranslations(*QCoreApplication::instance()))
        << "Qt's catalogues (qt6-translations-l10n) are missing";
    const QStringList texts = ContextMenuTexts();
    EXPECT_FALSE(texts.contains(QStringLiteral("Select All")));
    EXPECT_TRUE(texts.filter(QStringLiteral("全选")).size() == 1)
        << texts.join(QLatin1Char('|')).toStdString();
}

} // namespace
