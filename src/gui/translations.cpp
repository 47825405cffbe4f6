// Qt's Chinese catalogue, installed when the system has it.
#include "translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

bool InstallQtTranslations(QCoreApplication& App, const QString& Folder) {
    auto catalogue = std::make_unique<QTranslator>();
    // The windows' captions are Chinese whatever the system's language, so Qt's strings are too.
    if (!catalogue->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), Folder)) {
        return false;
    }
    catalogue->setParent(&App);
    return QCoreApplication::installTranslator(catalogue.release());
}
