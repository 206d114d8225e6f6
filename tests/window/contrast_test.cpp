// The tooltip, the display's menu and the boxes as drawn: their text stands
// out from their background by at least 4.5 : 1, whatever colours the
// desktop gives them.
#include "display_label.h"
#include "key_style.h"
#include "message_box.h"
#include "open_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// The contrast of the drawn text: against the colour most of the picture
// has, the pixel that differs most, which full-coverage strokes of the
// glyphs reach.
double drawnContrast(const QImage& picture)
{
    // In this format each pixel has full alpha, so equal colours share one entry in the count.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    // 1 is the contrast of a colour with itself, so a picture of one plain colour gives 1 and
    // misses the limit of 4.5.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, KeyStyle::contrast(QColor(it.key()), QColor(background)));
    return best;
}

// A desktop's colours for text that is hard to read.
QPalette faint(QColor text, QColor background)
{
    QPalette palette = QApplication::palette();
    // Active and inactive both change, since a shown window may be either; the disabled group
    // keeps the desktop's colours.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role :
             {QPalette::ToolTipText, QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
        for (const QPalette::ColorRole role :
             {QPalette::ToolTipBase, QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(group, role, background);
    }
    return palette;
}

} // namespace

// Each test has a _data function that fills the same palette column, and Qt Test calls init and
// cleanup around every row. So init sets the colours before the window opens, the test draws one
// widget and measures it, and cleanup puts the desktop's colours back before the next _data
// function collects its rows.
class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    // Saved before a row changes the palette; cleanup restores it from here.
    void initTestCase() { m_desktop = QApplication::palette(); }

    void init()
    {
        // A test added here needs a `palette` column too, as init fetches it before the test body
        // runs.
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        // QToolTip has a palette of its own, set apart from the application's.
        QToolTip::setPalette(palette);
        QVERIFY(m_open.open());
    }

    void cleanup()
    {
        QToolTip::hideText();
        m_open.close();
        QApplication::setPalette(m_desktop);
        QToolTip::setPalette(m_desktop);
    }

    void tooltip_data() { palettes(); }
    void tooltip()
    {
        auto* display = m_open.window->findChild<DisplayLabel*>(QStringLiteral("LblOutPut"));
        QVERIFY(display);
        QToolTip::showText(display->mapToGlobal(display->rect().center()), display->toolTip(), display);
        QWidget* tip = nullptr;
        // The tip may take some passes of the event loop to appear, so this polls; `tip` is null
        // until then.
        QTRY_VERIFY((tip = shownWindow(Qt::ToolTip)) != nullptr);
        QVERIFY2(drawnContrast(tip->grab().toImage()) >= KeyStyle::kLeastContrast, "the tooltip's text is faint");
    }

    void menu_data() { palettes(); }
    void menu()
    {
        auto* display = m_open.window->findChild<DisplayLabel*>(QStringLiteral("LblOutPut"));
        QVERIFY(display);
        pointAt(display);
        // Stays 0, and so fails the check at the end, if the menu is never measured.
        double shown = 0;
        // The menu runs a loop of its own until it is closed.
        QTimer::singleShot(0, this, [&shown] {
            // Has to be queued before the event below is sent, because sendEvent comes back only
            // once the menu closes: this callback finds the menu, measures it and closes it.
            QWidget* menu = nullptr;
            QTRY_VERIFY((menu = QApplication::activePopupWidget()) != nullptr);
            shown = drawnContrast(menu->grab().toImage());
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, display->rect().center(),
                                display->mapToGlobal(display->rect().center()));
        QApplication::sendEvent(display, &event);
        QVERIFY2(shown >= KeyStyle::kLeastContrast, "the display's menu's text is faint");
    }

    void box_data() { palettes(); }
    void box()
    {
        const std::unique_ptr<QMessageBox> box =
            createMessageBox({BoxMessage::Kind::Notice, QStringLiteral("Fuck!"), QStringLiteral("R U Dumb?")},
                             m_open.window.get());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        // Above the button, which has colours of its own.
        QImage picture = box->grab().toImage();
        picture = picture.copy(0, 0, picture.width(), picture.height() / 2);
        QVERIFY2(drawnContrast(picture) >= KeyStyle::kLeastContrast, "the box's text is faint");
    }

private:
    // By the WCAG formula the three faint rows have contrasts of about 2.2, 1.8 and 2.0 to 1, so a
    // widget that drew its text in them unchanged would miss 4.5. The first row holds the palette
    // in force while the rows are collected.
    static void palettes()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("the desktop's") << QApplication::palette();
        QTest::newRow("grey on white") << faint(QColor(0xae, 0xae, 0xae), Qt::white);
        QTest::newRow("light grey on grey") << faint(QColor(0xc0, 0xc0, 0xc0), QColor(0x90, 0x90, 0x90));
        QTest::newRow("dark grey on black") << faint(QColor(0x40, 0x40, 0x40), Qt::black);
    }

    // Gives the first visible match, or null, which lets a caller poll until the window is there.
    static QWidget* shownWindow(Qt::WindowType type)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowType() == type)
                return widget;
        return nullptr;
    }

    OpenWindow m_open;
    QPalette m_desktop;
};

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
