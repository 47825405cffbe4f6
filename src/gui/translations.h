// The windows' language: English on an English desktop, Chinese everywhere else, for our captions
// and for Qt's own strings (context menus, standard dialogs) alike.
#pragma once

#include <QLibraryInfo>
#include <QString>
#include <QStringList>

class QCoreApplication;

enum class TLanguage { Chinese, English };

// The language for the user's interface languages, most wanted first (QLocale::uiLanguages()):
// English when English comes before Chinese, Chinese otherwise, also when neither is listed.
TLanguage ChooseLanguage(const QStringList& UiLanguages);

// Installs the catalogues of the language chosen from the user's interface languages; call it
// before any window exists. False when a catalogue was missing (the captions then stay Chinese).
bool InstallTranslations(QCoreApplication& App);

// Loads Qt's zh_CN catalogue from Folder; false, and nothing changed, when there is none.
bool InstallQtTranslations(QCoreApplication& App, const QString& Folder = QLibraryInfo::path(
                                                      QLibraryInfo::TranslationsPath));
