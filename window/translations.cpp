#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// A language's one translation serves every country that speaks it: Portugal
// reads the Brazilian words rather than English. Qt itself only drops the
// country, and there is no translation for the bare language.
bool loadOtherCountrysWords(QTranslator& translator, const QString& directory)
{
    const QStringList languages = QLocale().uiLanguages();
    for (const QString& uiLanguage : languages) {
        const QString language = QLocale(uiLanguage).name().section(u'_', 0, 0);
        const QStringList found =
            QDir(directory).entryList({QStringLiteral("calvora_") + language + QStringLiteral("_*.qm")}, QDir::Files,
                                      QDir::Name);
        if (!found.isEmpty() && translator.load(found.front(), directory))
            return true;
    }
    return false;
}

} // namespace

void installTranslations(QCoreApplication& application)
{
    // Built into the program by qt_add_translations, so nothing is looked up on disk.
    const QString directory = QStringLiteral(":/i18n");
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(), QStringLiteral("calvora"), QStringLiteral("_"), directory)
        && !loadOtherCountrysWords(*translator, directory)) {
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
