// The window in the user's language: run once under a German locale and once
// under an English one. The window's own words follow the language; the
// captions, the notice and the numbers never do.
#include "display_label.h"
#include "frm_main.h"
#include "keypad.h"
#include "keys.h"
#include "open_window.h"
#include "translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <vector>

class TranslationTest : public QObject {
    Q_OBJECT

private:
    OpenWindow m_open;

    static bool german() { return QLocale().language() == QLocale::German; }

    QAbstractButton* key(const char* objectName) const
    {
        return m_open.window->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    }
    void click(std::initializer_list<const char*> objectNames)
    {
        for (const char* name : objectNames)
            QTest::mouseClick(key(name), Qt::LeftButton);
    }
    QString display() const
    {
        return m_open.window->findChild<DisplayLabel*>(QStringLiteral("LblOutPut"))->displayText();
    }

private Q_SLOTS:
    void initTestCase()
    {
        installTranslations(*QCoreApplication::instance());
        qInfo("locale %s", qPrintable(QLocale().name()));
    }

    void init() { QVERIFY(m_open.open()); }
    void cleanup() { m_open.close(); }

    void aFailureIsExplainedInTheUsersLanguage()
    {
        click({"Cmd5", "CmdDiv", "CmdTot"});
        QCOMPARE(m_open.boxes.size(), std::size_t(1));
        QCOMPARE(m_open.boxes.front().title, QStringLiteral("Calvora by Tovik"));
        QCOMPARE(m_open.boxes.front().text, german() ? QStringLiteral("Division durch null ist nicht möglich")
                                                : QStringLiteral("Cannot divide by zero"));
    }

    void keysAreNamedInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("clear key") << "PctOnC" << "clear" << "löschen";
        QTest::newRow("seven") << "Cmd7" << "seven" << "sieben";
        QTest::newRow("change sign") << "CmdNeg" << "change sign" << "Vorzeichenwechsel";
        QTest::newRow("square root") << "CmdSqrt" << "square root" << "Quadratwurzel";
        QTest::newRow("equals") << "CmdTot" << "equals" << "gleich";
    }
    void keysAreNamedInTheUsersLanguage()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(m_open.window->findChild<QWidget*>(objectName)->accessibleName(), this->german() ? german : english);
    }

    void theDisplayIsNamedAndExplainedInTheUsersLanguage()
    {
        auto* label = m_open.window->findChild<DisplayLabel*>(QStringLiteral("LblOutPut"));
        click({"Cmd1", "CmdDot", "Cmd5"});
        QCOMPARE(label->accessibleName(), german() ? QStringLiteral("Anzeige: 1.5") : QStringLiteral("Display is 1.5"));

        const QString digits(2000, u'7');
        label->setDisplayText(digits);
        QVERIFY2(label->toolTip().endsWith(german() ? QStringLiteral("Ziffern") : QStringLiteral("digits")),
                 qPrintable(label->toolTip().right(40)));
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
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
