// Qt's own strings (context menus, standard dialogs) in Chinese, like the rest of the windows.
#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

// Loads Qt's zh_CN catalogue from Folder; false, and nothing changed, when there is none.
bool InstallQtTranslations(QCoreApplication& App, const QString& Folder = QLibraryInfo::path(
                                                      QLibraryInfo::TranslationsPath));
