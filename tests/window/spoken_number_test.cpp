// The display's number as each language's voice is to say it: written out
// here, independently of the translation files.
#include "spoken_number.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Feeds display texts to spokenNumber and compares the words it returns with literals, so a wrong
// or missing translation fails here. Qt calls each _data slot once, then runs the slot of the same
// name for every row that slot added, fetching the columns by name. The number test installs the
// row's language for the length of one call, so rows do not affect each other. The other test runs
// with no translator and expects its input back unchanged.
class SpokenNumberTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theNumberIsSaidInTheLanguagesWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("said");
        // The expected words go through fromUtf8 because they hold accented, Cyrillic and Arabic
        // letters; language codes and display texts are plain ASCII. Language and display together
        // name the row, so a failure shows both.
        const auto row = [](const char* language, const char* display, const char* said) {
            QTest::addRow("%s %s", language, display)
                << QString::fromLatin1(language) << QString::fromLatin1(display) << QString::fromUtf8(said);
        };
        // Numbers said as they are shown, in every language.
        for (const char* language : {"en", "de", "fr", "es", "it", "pt_BR", "pl", "ru", "ar"}) {
            row(language, "0", "0");
            row(language, "12", "12");
            row(language, "123456789", "123456789");
            // Nine digits stay one number, ten are said digit by digit: this row and the one above
            // it pin both sides of that limit.
            row(language, "1234567890", "1 2 3 4 5 6 7 8 9 0");
            row(language, "12345678901234567890", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0");
        }

        row("en", "-12", "minus 12");
        row("en", "1.5", "1 point 5");
        row("en", "0.", "0 point");
        // A point with no digits after it is still said, as while a fraction is being typed.
        row("en", "-0.05", "minus 0 point 0 5");
        // Digits after the point are said singly however few they are, so the zero in 05 is not
        // lost.
        row("en", "0.333333333333333", "0 point 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3");
        row("en", "-1234567890.5", "minus 1 2 3 4 5 6 7 8 9 0 point 5");
        row("en", "1.26765060022823E+30", "1 point 2 6 7 6 5 0 6 0 0 2 2 8 2 3 times ten to the power of 30");
        row("en", "-2.5E+100", "minus 2 point 5 times ten to the power of 100");
        // The exponent loses its leading zero and a plus sign but keeps a minus: E-09 ends in
        // "minus 9", E+30 in "30".
        row("en", "1E-09", "1 times ten to the power of minus 9");
        row("en", "-7.25E-10", "minus 7 point 2 5 times ten to the power of minus 10");

        row("de", "-12", "minus 12");
        row("de", "1.5", "1 Komma 5");
        row("de", "1.26765060022823E+30", "1 Komma 2 6 7 6 5 0 6 0 0 2 2 8 2 3 mal zehn hoch 30");
        row("de", "-7.25E-10", "minus 7 Komma 2 5 mal zehn hoch minus 10");

        row("fr", "-12", "moins 12");
        row("fr", "1.5", "1 virgule 5");
        row("fr", "1.26765060022823E+30", "1 virgule 2 6 7 6 5 0 6 0 0 2 2 8 2 3 fois dix puissance 30");
        row("fr", "-7.25E-10", "moins 7 virgule 2 5 fois dix puissance moins 10");

        row("es", "-12", "menos 12");
        row("es", "1.5", "1 coma 5");
        row("es", "1E+30", "1 por diez elevado a 30");
        row("es", "-7.25E-10", "menos 7 coma 2 5 por diez elevado a menos 10");

        row("it", "-12", "meno 12");
        row("it", "1.5", "1 virgola 5");
        row("it", "1E+30", "1 per dieci alla 30");
        row("it", "-7.25E-10", "meno 7 virgola 2 5 per dieci alla meno 10");

        row("pt_BR", "-12", "menos 12");
        row("pt_BR", "1.5", "1 vírgula 5");
        row("pt_BR", "1E+30", "1 vezes dez elevado a 30");
        row("pt_BR", "-7.25E-10", "menos 7 vírgula 2 5 vezes dez elevado a menos 10");

        row("pl", "-12", "minus 12");
        row("pl", "1.5", "1 przecinek 5");
        row("pl", "1E+30", "1 razy dziesięć do potęgi 30");
        row("pl", "-7.25E-10", "minus 7 przecinek 2 5 razy dziesięć do potęgi minus 10");

        row("ru", "-12", "минус 12");
        row("ru", "1.5", "1 запятая 5");
        row("ru", "1E+30", "1 умножить на десять в степени 30");
        row("ru", "-7.25E-10", "минус 7 запятая 2 5 умножить на десять в степени минус 10");

        row("ar", "-12", "ناقص 12");
        row("ar", "1.5", "1 فاصلة 5");
        row("ar", "1E+30", "1 مضروبًا في عشرة أس 30");
        row("ar", "-7.25E-10", "ناقص 7 فاصلة 2 5 مضروبًا في عشرة أس ناقص 10");
    }
    void theNumberIsSaidInTheLanguagesWords()
    {
        QFETCH(QString, language);
        QFETCH(QString, display);
        QFETCH(QString, said);
        QTranslator words;
        // English is the language of the source texts, so it needs no translator.
        if (language != u"en") {
            QVERIFY2(words.load(QStringLiteral(":/i18n/calvora_") + language), qPrintable(language));
            QVERIFY(QCoreApplication::installTranslator(&words));
        }
        const QString spoken = spokenNumber(display);
        // Removed before the comparison, because a failing QCOMPARE returns from the function at
        // once. For English nothing was installed and the call does nothing.
        QCoreApplication::removeTranslator(&words);
        QCOMPARE(spoken, said);
    }

    // Whatever is not a number is said as it is, not taken apart.
    void aTextThatIsNotANumberIsSaidAsItIs_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* text : {"", "-", ".", "E+5", "1.5.2", "12a", "1E", "--3", "1,5"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void aTextThatIsNotANumberIsSaidAsItIs()
    {
        QFETCH(QString, text);
        // The input is its own expectation: were "1.5.2" read as far as it makes sense, "point"
        // would turn up in the result.
        QCOMPARE(spokenNumber(text), text);
    }
};

// Installing a translator needs an application object, and this main makes one without a GUI, so
// no display is required.
QTEST_GUILESS_MAIN(SpokenNumberTest)
#include "spoken_number_test.moc"
