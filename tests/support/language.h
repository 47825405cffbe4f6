// The windows in either language for as long as this lives: the English catalogue installed, or
// nothing for the captions' own Chinese. Windows made meanwhile take their captions from it.
#pragma once

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

class TWindowLanguage {
public:
    explicit TWindowLanguage(bool English) {
        if (English) {
            EXPECT_TRUE(Catalogue.load(QStringLiteral(":/i18n/mosaro_en.qm")));
            QCoreApplication::installTranslator(&Catalogue);
        }
    }
    ~TWindowLanguage() { QCoreApplication::removeTranslator(&Catalogue); }
    TWindowLanguage(const TWindowLanguage&) = delete;
    TWindowLanguage& operator=(const TWindowLanguage&) = delete;

private:
    QTranslator Catalogue;
};
