// The language of the windows, and the catalogues that give it.
#include "translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

// Built from translations/mosaro_en.ts and embedded by the build.
const QString EnglishCatalogue = QStringLiteral(":/i18n/mosaro_en.qm");

bool Install(QCoreApplication& App, std::unique_ptr<QTranslator> Catalogue) {
    Catalogue->setParent(&App);
    return QCoreApplication::installTranslator(Catalogue.release());
}

} // namespace

TLanguage ChooseLanguage(const QStringList& UiLanguages) {
    for (const QString& Name : UiLanguages) {
        // "C", "und" and names Qt does not know have neither language.
        const QLocale::Language Language = QLocale(Name).language();
        if (Language == QLocale::English) {
            return TLanguage::English;
        }
        if (Language == QLocale::Chinese) {
            return TLanguage::Chinese;
        }
    }
    return TLanguage::Chinese;
}

bool InstallTranslations(QCoreApplication& App) {
    // The captions' source text is the Chinese one: Chinese needs only Qt's catalogue, and
    // English needs ours and none of Qt's, whose source text is English.
    if (ChooseLanguage(QLocale::system().uiLanguages()) == TLanguage::Chinese) {
        return InstallQtTranslations(App);
    }
    auto Catalogue = std::make_unique<QTranslator>();
    return Catalogue->load(EnglishCatalogue) && Install(App, std::move(Catalogue));
}

bool InstallQtTranslations(QCoreApplication& App, const QString& Folder) {
    auto Catalogue = std::make_unique<QTranslator>();
    if (!Catalogue->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), Folder)) {
        return false;
    }
    return Install(App, std::move(Catalogue));
}
