#include "translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void installTranslations(QCoreApplication& application)
{
    // Built into the program by qt_add_translations, so nothing is looked up on disk.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(), QStringLiteral("calvora"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    const QLocale language(translator->language());
    // The words' language decides, not the locale's: a right-to-left locale
    // without a translation reads English, left to right.
    QGuiApplication::setLayoutDirection(language.textDirection());

    // Qt's own words, as the boxes' OK, in the same language where the system
    // has Qt's translations.
    auto* qtWords = new QTranslator(&application);
    if (qtWords->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtWords);
    else
        delete qtWords;
}
