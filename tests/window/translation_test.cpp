// The window in the user's language: run once under each language shipped and
// once under English. The window's own words follow the language, and the
// boxes, menu and tooltip its direction; the captions, the notice, the numbers
// and the face never do.
#include "display_label.h"
#include "frm_main.h"
#include "keypad.h"
#include "keys.h"
#include "message_box.h"
#include "open_window.h"
#include "translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <array>
#include <memory>
#include <vector>

namespace {

// What a user of each language reads and hears, written out independently of
// the translation files.
struct Words {
    // The locales whose users read these words, space separated: a language's
    // one translation serves every country that speaks it.
    const char* locales;
    bool rightToLeft;
    const char* cannotDivideByZero;
    const char* ok; // the boxes' button, in Qt's own translation
    const char* displayIs15; // the display's spoken name when it shows 1.5
    // The spoken names of the clear key, 7, change sign, square root and equals.
    std::array<const char*, 5> keys;
    // How a very long number's tooltip ends, by its count of digits: one count
    // for each plural form the language has past a thousand.
    std::vector<std::pair<int, const char*>> digits;
};

const std::vector<Words>& allWords()
{
    static const std::vector<Words> words = {
        {"en_US", false, "Cannot divide by zero", "OK", "Display is 1.5",
         {"clear", "seven", "change sign", "square root", "equals"},
         {{2000, "digits"}, {2001, "digits"}}},
        {"de_DE", false, "Division durch null ist nicht möglich", "OK", "Anzeige: 1.5",
         {"löschen", "sieben", "Vorzeichenwechsel", "Quadratwurzel", "gleich"},
         {{2000, "Ziffern"}, {2001, "Ziffern"}}},
        {"fr_FR", false, "Division par zéro impossible", "OK", "Affichage\u00a0: 1.5",
         {"effacer", "sept", "changement de signe", "racine carrée", "égal"},
         {{2000, "chiffres"}, {2001, "chiffres"}}},
        {"es_ES", false, "No se puede dividir entre cero", "Aceptar", "Pantalla: 1.5",
         {"borrar", "siete", "cambio de signo", "raíz cuadrada", "igual"},
         {{2000, "dígitos"}, {2001, "dígitos"}}},
        {"it_IT", false, "Impossibile dividere per zero", "OK", "Display: 1.5",
         {"azzera", "sette", "cambio di segno", "radice quadrata", "uguale"},
         {{2000, "cifre"}, {2001, "cifre"}}},
        {"pt_BR pt_PT", false, "Não é possível dividir por zero", "OK", "Visor: 1.5",
         {"limpar", "sete", "troca de sinal", "raiz quadrada", "igual"},
         {{2000, "dígitos"}, {2001, "dígitos"}}},
        {"pl_PL", false, "Nie można dzielić przez zero", "OK", "Wyświetlacz: 1.5",
         {"wyczyść", "siedem", "zmiana znaku", "pierwiastek kwadratowy", "równa się"},
         {{2002, "cyfry"}, {2005, "cyfr"}, {2012, "cyfr"}, {2024, "cyfry"}}},
        {"ru_RU", false, "Делить на ноль нельзя", "OK", "Дисплей: 1.5",
         {"сброс", "семь", "смена знака", "квадратный корень", "равно"},
         {{2001, "цифра"}, {2003, "цифры"}, {2005, "цифр"}, {2011, "цифр"}}},
        {"ar_EG", true, "لا يمكن القسمة على صفر", "حسنًا", "الشاشة: 1.5",
         {"مسح", "سبعة", "تغيير الإشارة", "جذر تربيعي", "يساوي"},
         {{2000, "رقم"}, {2003, "أرقام"}, {2011, "رقمًا"}, {2101, "رقم"}}},
    };
    return words;
}

// A line of text as drawn from the left edge in the given direction.
QImage drawnLine(const QString& line, int direction)
{
    QImage image(QFontMetrics(QApplication::font()).horizontalAdvance(line) + 20, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QApplication::font());
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | direction, line);
    return image;
}

QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private:
    OpenWindow m_open;
    const Words* m_words = nullptr;

    QAbstractButton* key(const char* objectName) const
    {
        return m_open.window->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    }
    void click(std::initializer_list<const char*> objectNames)
    {
        for (const char* name : objectNames)
            QTest::mouseClick(key(name), Qt::LeftButton);
    }
    DisplayLabel* label() const { return m_open.window->findChild<DisplayLabel*>(QStringLiteral("LblOutPut")); }
    QString display() const { return label()->displayText(); }

private Q_SLOTS:
    void initTestCase()
    {
        installTranslations(*QCoreApplication::instance());
        qInfo("locale %s", qPrintable(QLocale().name()));
        for (const Words& words : allWords())
            if (QString::fromLatin1(words.locales).split(u' ').contains(QLocale().name()))
                m_words = &words;
        QVERIFY2(m_words, "no words written out for this locale");
    }

    void init() { QVERIFY(m_open.open()); }
    void cleanup() { m_open.close(); }

    void aFailureIsExplainedInTheUsersLanguage()
    {
        click({"Cmd5", "CmdDiv", "CmdTot"});
        QCOMPARE(m_open.boxes.size(), std::size_t(1));
        QCOMPARE(m_open.boxes.front().title, QStringLiteral("Calvora by Tovik"));
        QCOMPARE(m_open.boxes.front().text, QString::fromUtf8(m_words->cannotDivideByZero));
    }

    void keysAreNamedInTheUsersLanguage()
    {
        const std::array objectNames = {"PctOnC", "Cmd7", "CmdNeg", "CmdSqrt", "CmdTot"};
        for (std::size_t i = 0; i < objectNames.size(); ++i)
            QCOMPARE(m_open.window->findChild<QWidget*>(QString::fromLatin1(objectNames[i]))->accessibleName(),
                     QString::fromUtf8(m_words->keys[i]));
    }

    void theDisplayIsNamedInTheUsersLanguage()
    {
        click({"Cmd1", "CmdDot", "Cmd5"});
        QCOMPARE(label()->accessibleName(), QString::fromUtf8(m_words->displayIs15));
    }

    void aLongNumbersTooltipCountsItsDigitsInTheUsersLanguage()
    {
        for (const auto& [count, word] : m_words->digits) {
            label()->setDisplayText(QString(count, u'7'));
            QVERIFY2(label()->toolTip().endsWith(QString::fromUtf8(word)),
                     qPrintable(QString::number(count) + u' ' + label()->toolTip().right(40)));
            // Counted in the digits the number is shown in, whatever the locale's.
            QVERIFY2(label()->toolTip().section(u'\n', -1).contains(QString::number(count)),
                     qPrintable(label()->toolTip().section(u'\n', -1)));
        }
    }

    // The boxes, the menu and the tooltip are laid out in the language's
    // direction; the words of a right-to-left language make the tooltip's.
    void boxesAndTooltipsFollowTheLanguagesDirection()
    {
        const Qt::LayoutDirection expected = m_words->rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        QCOMPARE(QGuiApplication::layoutDirection(), expected);
        const std::unique_ptr<QMessageBox> box =
            createMessageBox({BoxMessage::Kind::Failure, QStringLiteral("Calvora by Tovik"),
                              QString::fromUtf8(m_words->cannotDivideByZero)},
                             m_open.window.get());
        QCOMPARE(box->layoutDirection(), expected);
        // Qt's own words come from the system's Qt translations, which a
        // Windows installation does not have.
        QTranslator qtWords;
        const bool qtTranslated = qtWords.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        QCOMPARE(box->button(QMessageBox::Ok)->text(),
                 qtTranslated ? QString::fromUtf8(m_words->ok) : QStringLiteral("OK"));
        QCOMPARE(displayToolTip(QString(2000, u'7')).isRightToLeft(), m_words->rightToLeft);
    }

    // A negative number's tooltip, with and without an exponent, reads in the
    // language's direction where it has words (a long number's count of digits),
    // and each of the number's lines, drawn in that direction, looks as its
    // characters do drawn left to right.
    void aNumbersLinesInTheTooltipReadLeftToRight_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("counted");
        const QString wrapped = u'-' + QString(kToolTipLineLength * 3, u'3');
        const QString elided = u'-' + QString(kToolTipLineLength * kToolTipLines * 2, u'3');
        QTest::newRow("wrapped") << wrapped << false;
        QTest::newRow("wrapped, exponent") << wrapped + QStringLiteral("E-25") << false;
        QTest::newRow("elided") << elided << true;
        QTest::newRow("elided, exponent") << elided + QStringLiteral("E-25") << true;
    }
    void aNumbersLinesInTheTooltipReadLeftToRight()
    {
        QFETCH(QString, number);
        QFETCH(bool, counted);
        const QString tip = displayToolTip(number);
        QCOMPARE(tip.isRightToLeft(), counted && m_words->rightToLeft);
        const int direction = tip.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
        QStringList lines = tip.split(u'\n');
        if (counted)
            lines.removeLast();
        for (const QString& line : lines) {
            QString characters = line;
            characters.removeIf([](QChar c) { return !c.isPrint(); });
            QCOMPARE(drawnLine(line, direction), drawnLine(characters, Qt::TextForceLeftToRight));
        }
    }

    // Every letter of the language's translations is in the font that the
    // boxes, the menu and the tooltip are drawn in, not left to a fallback.
    void everyWordIsInTheWindowsFont()
    {
        const QList<QTranslator*> translators = QCoreApplication::instance()->findChildren<QTranslator*>();
        if (translators.isEmpty())
            QSKIP("no translation for this locale: the words are the program's own");
        const QString name = QFileInfo(translators.front()->filePath()).completeBaseName();
        QFile file(QStringLiteral(CALVORA_TRANSLATIONS_DIR "/") + name + QStringLiteral(".ts"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QXmlStreamReader ts(&file);
        const QFontMetrics metrics(QApplication::font());
        qsizetype letters = 0;
        while (!ts.atEnd()) {
            if (ts.readNext() != QXmlStreamReader::StartElement || ts.name() != u"translation")
                continue;
            const QString text = ts.readElementText(QXmlStreamReader::IncludeChildElements);
            for (char32_t letter : text.toUcs4()) {
                if (!QChar::isPrint(letter) || QChar::isSpace(letter))
                    continue;
                ++letters;
                QVERIFY2(metrics.inFontUcs4(letter),
                         qPrintable(QStringLiteral("U+%1 in \"%2\" is not in %3")
                                        .arg(uint(letter), 4, 16, QChar(u'0'))
                                        .arg(text, QFontInfo(QApplication::font()).family())));
            }
        }
        QVERIFY2(!ts.hasError(), qPrintable(ts.errorString()));
        QVERIFY(letters > 0);
    }

    void everyKeyHasANameOfItsOwn()
    {
        QStringList names;
        for (QAbstractButton* button : m_open.window->findChildren<QAbstractButton*>())
            names << button->accessibleName();
        names.removeDuplicates();
        QCOMPARE(names.size(), qsizetype(allKeys().size()));
    }

    // A language left out of the build would never be shown.
    void everyShippedLanguageIsBuiltIn()
    {
        QStringList shipped = QStringLiteral(CALVORA_SHIPPED_TRANSLATIONS).split(u',', Qt::SkipEmptyParts);
        QVERIFY(!shipped.isEmpty());
        QStringList builtIn;
        for (const QFileInfo& file : QDir(QStringLiteral(":/i18n")).entryInfoList({QStringLiteral("*.qm")}))
            builtIn << file.completeBaseName();
        shipped.sort();
        builtIn.sort();
        QCOMPARE(builtIn, shipped);
    }

    void captionsNoticeAndNumbersAreTheSameInEveryLanguage()
    {
        for (const ControlRow& row : kKeypad) {
            if (row.kind != ControlKind::PushButton)
                continue;
            auto* button = m_open.window->findChild<QPushButton*>(QString::fromLatin1(row.objectName.data()));
            QCOMPARE(button->text(), QString::fromLatin1(keyInfo(*row.key).caption.data()));
        }
        QCOMPARE(m_open.window->windowTitle(), QStringLiteral("Calvora by Tovik"));

        click({"Cmd1", "CmdDot", "Cmd5", "CmdSq"});
        QCOMPARE(display(), QStringLiteral("2.25"));

        click({"CmdPi"});
        QCOMPARE(display(), QStringLiteral("3.14159265"));

        click({"PctOnC", "CmdDivX"});
        QCOMPARE(m_open.boxes.size(), std::size_t(1));
        QCOMPARE(m_open.boxes.front().text, QStringLiteral("R U Dumb?"));
        QCOMPARE(m_open.boxes.front().title, QStringLiteral("Fuck!"));
    }

    // The face is a picture: pixel for pixel the English one, with a negative
    // number on the display, whatever the language and its direction.
    void theFaceIsTheEnglishFace()
    {
        click({"Cmd1", "CmdDot", "Cmd5", "CmdNeg"});
        const QImage face = grabbed(*m_open.window);
        m_open.close();

        const QList<QTranslator*> translators = QCoreApplication::instance()->findChildren<QTranslator*>();
        for (QTranslator* translator : translators)
            QCoreApplication::removeTranslator(translator);
        const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(m_open.open());
        click({"Cmd1", "CmdDot", "Cmd5", "CmdNeg"});
        const QImage english = grabbed(*m_open.window);

        QGuiApplication::setLayoutDirection(direction);
        for (QTranslator* translator : translators)
            QCoreApplication::installTranslator(translator);
        QCOMPARE(display(), QStringLiteral("-1.5"));
        QCOMPARE(face, english);
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
