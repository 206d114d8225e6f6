#include "translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

void installTranslations(QCoreApplication& application)
{
    // Built into the program by qt_add_translations, so nothing is looked up on disk.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), QStringLiteral("calvora"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(translator);
        // The words' language decides, not the locale's: a right-to-left locale
        // without a translation reads English, left to right.
        QGuiApplication::setLayoutDirection(QLocale(translator->language()).textDirection());
    } else {
        delete translator;
    }
}
