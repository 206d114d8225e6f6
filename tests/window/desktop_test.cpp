// The window among other programs: it comes back from a minimise, its captions
// fit their keys at the scale it runs at (QT_SCALE_FACTOR, one CTest test per
// scale), a long display's tooltip stays small, the copy shortcut copies the
// display, the middle-click selection follows it, and the boxes' icons are drawn for the screen's pixel ratio and their
// titles show whole.

#include "display_label.h"
#include "frm_main.h"
#include "message_box.h"
#include "open_window.h"
#include "own_title_bar.h"

#include <QClipboard>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// The smallest rectangle holding every pixel in which the two images differ.
QRect differingPixels(const QImage& a, const QImage& b)
{
    // A default QRect is null, and uniting it with the first differing pixel yields that pixel's
    // rectangle alone, so the origin is not drawn in. Both images must have the same size, because
    // the loops take their bounds from the first one only.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    // Images that do not differ leave the rectangle null, which the caller sees as isEmpty().
    return box;
}

// A fixed sequence for long displays: 3074185296, repeated every ten digits. It starts with 3, so
// there is no leading zero, and counts that are multiples of ten end in the same 40 digits:
// digits(320).right(40) equals digits(40), while digits(321).right(40) begins one step later, at
// 0.
QString digits(qsizetype count)
{
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += QChar(u'0' + int((i * 7 + 3) % 10));
    return text;
}

// Qt gives no public access to its tooltip widget, so it is found among the top-level widgets by
// the object name Qt sets on it. Null while no tooltip is visible, which lets a caller poll until
// one appears.
QLabel* shownToolTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == u"qtooltip_label" && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    return nullptr;
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data fills the rows of the test it is
// named after, and init() and cleanup() run around each row. Rows therefore share no window, but
// they do share the clipboard and the tooltip, which belong to the application.
class DesktopTest : public QObject {
    Q_OBJECT

private:
    // Set from init() to cleanup() only. The _data slots run outside that span and must not use
    // it.
    std::unique_ptr<FrmMain> m_window;

    // Looked up by object name on each call, since every row has a window of its own; null if the
    // name changes in the window.
    DisplayLabel* display() const { return m_window->findChild<DisplayLabel*>(QStringLiteral("LblOutPut")); }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<FrmMain>();
        // The handler drops the message it is given, so no box opens to hold up a test.
        m_window->setShowBox([](const BoxMessage&) {});
        m_window->show();
        // A failure here makes Qt Test skip the row's test, so the tests can rely on an exposed
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        // The tooltip is shared by the whole application, so one row's tip is dismissed before a
        // later row looks for its own.
        QToolTip::hideText();
        m_window.reset();
    }

    void captionsFitInsideTheirKeys_data()
    {
        QTest::addColumn<QString>("name");
        // init() has not run yet when the rows are made, so a window is built here just to list
        // its keys. It is gone before the first row runs, which is why a row carries the key's
        // object name and not a pointer.
        FrmMain window;
        window.ensurePolished();
        for (const QPushButton* key : window.findChildren<QPushButton*>())
            QTest::newRow(qPrintable(key->text())) << key->objectName();
    }
    void captionsFitInsideTheirKeys()
    {
        QFETCH(QString, name);
        auto* key = m_window->findChild<QPushButton*>(name);
        QVERIFY(key);
        const qreal ratio = key->devicePixelRatioF();
        // The application reports the highest ratio of its screens, so this also fails if the
        // window stands on a screen of a lower scale than the one the test is meant to measure.
        QCOMPARE(ratio, qApp->devicePixelRatio());

        // The caption's ink: the key drawn with it, against the key drawn without.
        const QString caption = key->text();
        const QImage withCaption = key->grab().toImage();
        key->setText(QString());
        const QImage bare = key->grab().toImage();
        key->setText(caption);
        // The grab is in device pixels: a key of 40 by 30 at 1.5x gives 60 by 45. The division by
        // the ratio below is right only if this holds.
        QCOMPARE(withCaption.size(), (QSizeF(key->size()) * ratio).toSize());
        const QRect ink = differingPixels(withCaption, bare);
        QVERIFY2(!ink.isEmpty(), "the caption draws nothing");

        QStyleOptionButton option;
        // initFrom() copies the widget's general state, such as palette, font metrics and
        // rectangle, but knows nothing of a button's caption, so the text is set by hand.
        option.initFrom(key);
        option.text = caption;
        option.rect = key->rect();
        const QRect label = key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key);
        // At least one device-independent pixel clear of the label area on
        // either side; a caption cut off at the edge of the area touches it.
        const QRectF inkInPoints(ink.x() / ratio, ink.y() / ratio, ink.width() / ratio, ink.height() / ratio);
        // A label area starting at 4 and 40 wide leaves room from 5 to 43. QRectF's right edge is
        // left plus width, without the one-pixel shortfall of QRect::right().
        const QRectF room = QRectF(label).adjusted(1, 0, -1, 0);
        QVERIFY2(inkInPoints.left() >= room.left() && inkInPoints.right() <= room.right(),
                 qPrintable(QStringLiteral("caption ink %1 to %2, label area %3 to %4 at %5x")
                                .arg(inkInPoints.left())
                                .arg(inkInPoints.right())
                                .arg(label.left())
                                .arg(label.left() + label.width())
                                .arg(ratio)));
        // Top plus height is written out because QRect::bottom() is one less than that. Vertically
        // the ink may touch the edge of the area; only the sides need the spare pixel.
        QVERIFY(inkInPoints.top() >= label.top() && inkInPoints.bottom() <= label.top() + label.height());
        // Still the button font's height: fitted by narrowing, never by shrinking.
        const qreal capHeight = QFontMetricsF(key->font()).capHeight();
        // Captions with neither a capital nor a digit are left out: the ink of a sign such as a
        // point or a minus is lower than a capital in any font size. One pixel of slack allows for
        // rounding at the glyph's edges.
        if (caption.contains(QRegularExpression(QStringLiteral("[A-Z0-9]"))))
            QVERIFY2(inkInPoints.height() >= capHeight - 1, qPrintable(QString::number(inkInPoints.height())));
    }

    void aWindowMinimisedOrMaximisedComesBack_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("minimised") << int(Qt::WindowMinimized);
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }
    void aWindowMinimisedOrMaximisedComesBack()
    {
        QFETCH(int, state);
        m_window->setWindowState(Qt::WindowState(state));
        // The window system may report the new state and the return from it as later events, so
        // the comparison is retried while events are handled, until it holds or times out.
        QTRY_COMPARE(m_window->windowState(), Qt::WindowNoState);
        QVERIFY(m_window->isVisible());
        // In device-independent pixels, so the same numbers hold at each scale factor.
        QCOMPARE(m_window->size(), QSize(265, 487));
    }

    void aLongDisplaysToolTipIsWrappedAndBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("digitCount"); // 0: the whole text is shown
        // The limit is eight lines of 40 characters: 320 is the longest text here that is shown
        // whole, and 321 the shortest that is cut and counted.
        QTest::newRow("one line") << digits(40) << digits(40) << digits(40) << 0;
        QTest::newRow("eight lines") << digits(320) << digits(40) << digits(320).right(40) << 0;
        QTest::newRow("just over eight lines") << digits(321) << digits(40) << digits(321).right(40) << 321;
        QTest::newRow("2,000 digits") << digits(2000) << digits(40) << digits(2000).right(40) << 2000;
        // The count covers digits of the number itself: 100,000 before the point and one after it
        // make 100,001. The sign, the point and the exponent's 99 are not counted.
        const QString huge = "-" + digits(100000) + ".5E+99";
        QTest::newRow("100,001 digits and an exponent") << huge << huge.left(40) << huge.right(40) << 100001;
    }
    void aLongDisplaysToolTipIsWrappedAndBounded()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, digitCount);
        DisplayLabel* label = display();
        label->setDisplayText(text);

        const QString tip = label->toolTip();
        QStringList lines = tip.split(u'\n');
        QCOMPARE(lines.first(), start);
        for (const QString& line : lines)
            QVERIFY2(line.size() <= 40, qPrintable(line));
        // An uncut tip is the text with line breaks and nothing else, so joining its lines must
        // give the text back.
        if (digitCount == 0) {
            QCOMPARE(lines.last(), end);
            QCOMPARE(lines.join(QString()), text);
        } else {
            // A cut tip still fits in eight lines. Its last line holds the count, the line before
            // that the text's final 40 characters, and a line with the ellipsis alone marks the
            // gap.
            QVERIFY(lines.size() <= 8);
            // The count, in whatever words the language has for it, in the
            // number's own digits.
            QVERIFY2(lines.last().contains(QString::number(digitCount)), qPrintable(lines.last()));
            QCOMPARE(lines.at(lines.size() - 2), end);
            QVERIFY(lines.contains(QStringLiteral("\u2026")));
        }

        // As the user sees it: a box of a few hundred pixels, not a strip.
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
        // Sent straight to the label, so the test does not depend on the real pointer or on the
        // hover delay.
        QApplication::sendEvent(label, &hover);
        QTRY_VERIFY(shownToolTip());
        const QSize shown = shownToolTip()->sizeHint();
        QVERIFY2(shown.width() <= 480 && shown.height() <= 320,
                 qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));

        // The whole text stays in the display, to select and copy.
        QCOMPARE(label->displayText(), text);
        // A QLabel ignores setSelection() until its text is selectable, and this label becomes so
        // only when the pointer comes; the order of these two calls matters.
        pointAt(label);
        // The selection is measured in the label's own text, which may differ from the display
        // text; selecting all that is shown must still yield the whole number.
        label->setSelection(0, int(label->text().size()));
        QCOMPARE(label->selectedDisplayText(), text);
    }

    void theCopyShortcutCopiesTheDisplay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart"); // -1: nothing selected
        QTest::addColumn<int>("selectionLength"); // -1: all that is shown
        QTest::addColumn<QString>("copied");
        // Without a selection the shortcut takes the whole display. With one it takes that part:
        // start 1 and length 2 in -12.5 give 12, leaving out the sign.
        QTest::newRow("nothing selected") << "-12.5" << -1 << 0 << "-12.5";
        QTest::newRow("a selection") << "-12.5" << 1 << 2 << "12";
        const QString longText = digits(500);
        QTest::newRow("nothing selected of a long display") << longText << -1 << 0 << longText;
        QTest::newRow("all that is shown of a long display") << longText << 0 << -1 << longText;
    }
    void theCopyShortcutCopiesTheDisplay()
    {
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, copied);
        m_window->activateWindow();
        // Key events go to the focus widget, and there is none to rely on until the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);

        DisplayLabel* label = display();
        label->setDisplayText(text);
        if (selectionStart >= 0) {
            pointAt(label);
            // The length of the shown text is known only once the label has it, so the rows use -1
            // for all of it and it is worked out here.
            label->setSelection(selectionStart, selectionLength < 0 ? int(label->text().size()) : selectionLength);
        }
        // A known text goes in first, so a shortcut that does nothing fails the test instead of
        // passing on what an earlier row left behind.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);

        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        // Selecting and copying must leave the focus where it was, since the window's key handling
        // depends on the widget that has it.
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QCOMPARE(label->displayText(), text);
    }

    // Selectable only once the pointer comes (the text control costs memory),
    // and then before the press or the menu that the pointer brings.
    void theDisplayIsSelectableOnceThePointerComes_data()
    {
        QTest::addColumn<int>("event");
        QTest::newRow("the pointer enters") << int(QEvent::Enter);
        QTest::newRow("a press, the pointer already there") << int(QEvent::MouseButtonPress);
        QTest::newRow("the menu, the pointer already there") << int(QEvent::ContextMenu);
    }
    void theDisplayIsSelectableOnceThePointerComes()
    {
        QFETCH(int, event);
        DisplayLabel* label = display();
        // Events still waiting from the window's opening are handled first, so that the check
        // below sees the label at rest.
        QCoreApplication::processEvents();
        QVERIFY(!label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        const QImage before = label->grab().toImage();

        const QPointF at(label->width() - 5, 5);
        if (event == QEvent::Enter) {
            pointAt(label);
        } else if (event == QEvent::MouseButtonPress) {
            QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            // No enter event goes before the press: the press alone has to make the label
            // selectable.
            QApplication::sendEvent(label, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(label, &release);
        } else {
            // Set before the menu event is sent: if the menu runs an event loop of its own,
            // sendEvent() does not return until something closes the menu, and only a timer can do
            // that.
            QTimer::singleShot(0, this, [] {
                if (QWidget* menu = QApplication::activePopupWidget())
                    menu->close();
            });
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at.toPoint(), label->mapToGlobal(at.toPoint()));
            QApplication::sendEvent(label, &menu);
        }
        QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        // The same pixels either way.
        QCOMPARE(label->grab().toImage(), before);
        // The flag alone could be set without effect, so a selection is made as well; a fresh
        // window shows 0.
        label->setSelection(0, 1);
        QCOMPARE(label->selectedDisplayText(), QStringLiteral("0"));
    }

    void theMiddleClickSelectionFollowsTheDisplay_data()
    {
        QTest::addColumn<QString>("selectBy"); // "menu" or "mouse"
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pasted"); // what a middle click gives afterwards
        // A key that changes the display must empty the selection, or a middle click would paste a
        // number no longer shown. The absolute value of 12.5 is 12.5 again, so there the selection
        // stays.
        QTest::newRow("Select All, then ON/C") << "menu" << "PctOnC" << "";
        QTest::newRow("Select All, then a digit") << "menu" << "Cmd7" << "";
        QTest::newRow("a dragged selection, then ON/C") << "mouse" << "PctOnC" << "";
        QTest::newRow("Select All, then a key that shows the same") << "menu" << "CmdAbs" << "12.5";
    }
    void theMiddleClickSelectionFollowsTheDisplay()
    {
        QFETCH(QString, selectBy);
        QFETCH(QString, key);
        QFETCH(QString, pasted);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection())
            QSKIP("this platform has no primary selection");
        // Entered through the window's own buttons, so the calculator holds 12.5 too and the key
        // pressed later acts on it.
        for (const char* name : {"Cmd1", "Cmd2", "CmdDot", "Cmd5"})
            m_window->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
        DisplayLabel* label = display();
        QCOMPARE(label->displayText(), QStringLiteral("12.5"));

        if (selectBy == u"menu") {
            // Runs while the menu is open. The checks below read the selection right after
            // sendEvent(), so the action has to be triggered from inside it. A failed QVERIFY here
            // leaves only the lambda, though the test still counts as failed.
            QTimer::singleShot(0, this, [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                // Chosen by position, so that the menu's language does not matter; an entry added
                // ahead of Select All would shift it.
                menu->setActiveAction(menu->actions().at(1));
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(label, &event);
        } else {
            // Across the digits, from right to left: the label selects as it is dragged over.
            const qreal y = label->height() / 4.0;
            // The drag starts one pixel inside the right edge and ends two pixels from the left,
            // so it passes over all the digits.
            const QPointF from(label->width() - 1, y);
            const QPointF to(2, y);
            QMouseEvent press(QEvent::MouseButtonPress, from, label->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            // A move is caused by no button, hence NoButton first; the left button in the set of
            // held buttons is what makes it a drag.
            QMouseEvent drag(QEvent::MouseMove, to, label->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, to, label->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            for (QMouseEvent* event : {&press, &drag, &release})
                QApplication::sendEvent(label, event);
        }
        // The label's selection and the system's are checked apart, as either could be set without
        // the other.
        QCOMPARE(label->selectedDisplayText(), QStringLiteral("12.5"));
        QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("12.5"));

        m_window->findChild<QAbstractButton*>(key)->click();
        QCOMPARE(clipboard->text(QClipboard::Selection), pasted);
        QCOMPARE(label->selectedDisplayText(), pasted);
    }

    void noOtherKeyActs()
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // Paste has something to enter: were it to act, the display would no longer be 0. Were Cut
        // to act, this text would be replaced.
        QGuiApplication::clipboard()->setText(QStringLiteral("12"));
        QWidget* target = QApplication::focusWidget();
        QTest::keyClicks(target, QStringLiteral("7+5=*/-.%"));
        for (const QKeySequence& sequence :
             {QKeySequence(QKeySequence::Paste), QKeySequence(QKeySequence::Cut), QKeySequence(QKeySequence::SelectAll),
              QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Return)})
            QTest::keySequence(target, sequence);
        QCOMPARE(display()->displayText(), QStringLiteral("0"));
        // The calculator is asked as well as the label, so a key that changed the engine without
        // refreshing the display would show up.
        QCOMPARE(m_window->calculator().display(), "0");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
    }

    void boxIconsAreDrawnForThePixelRatio_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QColor>("tone");
        QTest::newRow("notice: critical") << int(BoxMessage::Kind::Notice) << int(QMessageBox::Critical)
                                          << QColor(Qt::red);
        QTest::newRow("failure: warning") << int(BoxMessage::Kind::Failure) << int(QMessageBox::Warning)
                                          << QColor(Qt::yellow);
    }
    void boxIconsAreDrawnForThePixelRatio()
    {
        QFETCH(int, kind);
        QFETCH(int, icon);
        QFETCH(QColor, tone);
        // Built by the same function as the program's boxes, with the main window as parent; each
        // kind must lead to the icon its row names.
        const auto box = createMessageBox({BoxMessage::Kind(kind), QStringLiteral("Title"), QStringLiteral("Text")},
                                          m_window.get());
        QCOMPARE(int(box->icon()), icon);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));

        const QPixmap shown = box->iconPixmap();
        const qreal ratio = box->devicePixelRatio();
        QCOMPARE(shown.devicePixelRatio(), ratio);
        const QSize logical = shown.deviceIndependentSize().toSize();
        QVERIFY(logical.width() >= 16);
        // An icon of 48 logical pixels must hold 96 real ones at 2x; fewer would be stretched on
        // screen.
        QCOMPARE(shown.size(), (QSizeF(logical) * ratio).toSize());

        // Not the 1x picture blown up: at 2x that is what Qt shows by itself.
        const QPixmap styleOwn = box->style()
                                     ->standardIcon(icon == QMessageBox::Critical ? QStyle::SP_MessageBoxCritical
                                                                                  : QStyle::SP_MessageBoxWarning)
                                     .pixmap(logical, 1.0);
        if (ratio > 1) {
            const QImage blownUp = styleOwn.toImage().scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Both are brought to one format because QImage also counts a different format as a
            // difference, which would let a blown-up picture pass.
            QVERIFY(blownUp.convertToFormat(QImage::Format_ARGB32) != shown.toImage().convertToFormat(QImage::Format_ARGB32));
        } else {
            QCOMPARE(shown.toImage(), styleOwn.toImage());
        }

        // The right sign: mostly red for critical, yellow for warning.
        const QImage image = shown.toImage();
        int toned = 0;
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Transparent and half-transparent pixels, such as smoothed edges, blend with the
                // background and say little of the icon's colour.
                if (pixel.alpha() < 200)
                    continue;
                ++opaque;
                const bool red = pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
                const bool yellow = pixel.red() > 180 && pixel.green() > 150 && pixel.blue() < 120;
                toned += (tone == QColor(Qt::red) ? red : yellow) ? 1 : 0;
            }
        // More than a third of the opaque pixels must have the tone, which leaves room for the
        // sign drawn on it and for shading: 700 of 2,000 pass, 600 do not. The first condition
        // rejects an empty picture.
        QVERIFY2(opaque > 0 && toned * 3 > opaque, qPrintable(QStringLiteral("%1 of %2").arg(toned).arg(opaque)));
    }

    void aBoxsTitleShowsWholeBesideTheTitleBarsButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("the notice") << int(BoxMessage::Kind::Notice) << "Fuck!" << "R U Dumb?";
        QTest::newRow("a short failure") << int(BoxMessage::Kind::Failure) << "Calvora by Tovik" << "Not a digit";
        QTest::newRow("a short failure in German") << int(BoxMessage::Kind::Failure) << "Calvora by Tovik"
                                                   << "Keine Zahl";
    }
    void aBoxsTitleShowsWholeBesideTheTitleBarsButtons()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const auto box = createMessageBox({BoxMessage::Kind(kind), title, text}, m_window.get());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);

        // Qt's own title bar on Wayland: the title centred on the whole bar in
        // 14 pixels, cut where the minimise button begins, three 18-pixel buttons
        // 5 apart and 8 from the 3-pixel frame's edge.
        QFont waylandFont;
        waylandFont.setPixelSize(14);
        // This comes to 54 + 10 + 8 + 5 = 77 pixels at the right end of the bar.
        const int buttons = 3 * 18 + 2 * 5 + 8 + 5;
        // A centred title needs the buttons' room on both sides, and the bar reaches 3 pixels
        // beyond the box at either end: a title 120 wide needs 120 + 154 - 6 = 268.
        const int centred = QFontMetrics(waylandFont).horizontalAdvance(title) + 2 * buttons - 2 * 3;
        QVERIFY2(box->width() >= centred, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(centred)));

        // A window manager's: the title bold in the title-bar font, between the
        // window's icon and the three buttons, each as wide as the bar is high.
        QFont barFont = QApplication::font("QMdiSubWindowTitleBar");
        barFont.setBold(true);
        QStyleOptionTitleBar option;
        option.initFrom(box.get());
        const int barHeight = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, box.get());
        // Four squares of the bar's height, one for the icon and three for the buttons: with a bar
        // 24 high, a title 130 wide needs 226.
        const int beside = QFontMetrics(barFont).horizontalAdvance(title) + 4 * barHeight;
        QVERIFY2(box->width() >= beside, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(beside)));

        // Only wider: the text keeps its one line and the box its height.
        const auto plain = std::make_unique<QMessageBox>(QMessageBox::Warning, QString(), text, QMessageBox::Ok);
        // Keeps Qt from guessing that the text is markup, which could change the height being
        // compared.
        plain->setTextFormat(Qt::PlainText);
        plain->show();
        QVERIFY(QTest::qWaitForWindowExposed(plain.get()));
        QCOMPARE(box->height(), plain->height());
    }

    // Where the compositor leaves the frame to the program: the face moves down
    // under the bar whole, the window stays of fixed size and still ends the
    // program when closed, and only a press and release both on the close box
    // close it.
    void theOwnTitleBarSitsAboveTheFaceAndOnlyCloses()
    {
        // A window of its own, because the title bar is put on before the first show, while the
        // one from init() is already on the screen.
        FrmMain window;
        window.setShowBox([](const BoxMessage&) {});
        // Size and position are taken before the bar is added, as the checks below compare against
        // them.
        const QSize faceSize = window.size();
        QWidget* background = window.findChild<QWidget*>(QStringLiteral("PctBckgrnd"));
        QVERIFY(background);
        const QPoint backgroundAt = background->pos();

        useOwnTitleBar(window);
        auto* bar = window.findChild<QWidget*>(QStringLiteral("calvora_title_bar"));
        QVERIFY(bar);
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(window.testAttribute(Qt::WA_QuitOnClose));
        // Equal minimum and maximum are what fixes the size; both have to grow by the bar's
        // height, or the face would lose its last rows.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.size(), faceSize + QSize(0, bar->height()));
        QCOMPARE(background->pos(), backgroundAt + QPoint(0, bar->height()));
        QCOMPARE(bar->geometry(), QRect(0, 0, window.width(), bar->height()));
        QCOMPARE(bar->focusPolicy(), Qt::NoFocus);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Fifteen pixels from the right end and halfway down lies inside the close box; the middle
        // of the bar lies outside it.
        const QPoint closeBox(bar->width() - 15, bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, {}, closeBox);
        // A press on the close box that is let go elsewhere is a change of mind and must not close
        // the window.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
        QVERIFY(window.isVisible());
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
        QVERIFY(window.isVisible());
        QTest::mouseClick(bar, Qt::LeftButton, {}, closeBox);
        QVERIFY(!window.isVisible());
    }

    // A box's layout makes room for the bar: nothing of it lies under the bar.
    void aBoxsOwnTitleBarCoversNothingOfIt()
    {
        const auto box = createMessageBox({BoxMessage::Kind::Notice, QStringLiteral("Fuck!"), QStringLiteral("R U Dumb?")},
                                          m_window.get());
        useOwnTitleBar(*box);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        auto* bar = box->findChild<QWidget*>(QStringLiteral("calvora_title_bar"));
        QVERIFY(bar);
        QCOMPARE(bar->width(), box->width());
        // Direct children only: geometry() is relative to the parent, so a deeper widget's top
        // could not be compared with the bar's height. Hidden children are skipped, as the layout
        // gives them no place.
        for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != bar && child->isVisible())
                QVERIFY2(child->geometry().top() >= bar->height(), qPrintable(child->objectName()));
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 15, bar->height() / 2));
        QVERIFY(!box->isVisible());
    }
};

// Supplies main() with a QApplication and runs the slots. The moc include after it is needed
// because a class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
