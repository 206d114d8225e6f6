/*
 * Drives the calculator window with simulated clicks, key presses and accessibility queries, and
 * compares what it shows and says with three references. These are the keypad table kKeypad, the
 * measurements written out under drawn, and a Calculator engine fed the same keys. Qt Test opens a
 * fresh window in init() before each test or data row and closes it in cleanup(), so no calculator
 * state carries over. Tests reach widgets by object name or by caption, and read opened boxes and
 * spoken words from the lists m_open.boxes and m_open.said. Tests about focus or speech must first
 * wait for the window to be active.
 */
#include "calculator.h"
#include "display_label.h"
#include "face_layout.h"
#include "frm_main.h"
#include "key_sequence.h"
#include "keypad.h"
#include "keys.h"
#include "open_window.h"
#include "message_box.h"
#include "picture_box.h"
#include "picture_key.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The length is passed on, so the view needs no terminating zero; the bytes are decoded as UTF-8
// and copied into the new string.
QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The form as it was drawn, written out apart from the keypad table: what the
// table must keep while keys are added to it. Everything else is read from the
// table itself.
namespace drawn {

// The drawn controls in their tab order; a key added later may come anywhere.
const QStringList kTabOrder = {
    "PctOnC", "CmdSin", "CmdTot", "CmdNeg", "CmdDot", "Cmd0", "CmdAbs", "CmdFact", "CmdBckspc", "CmdMod",
    "CmdMul", "CmdXY", "CmdSqrt", "CmdSq", "CmdPi", "CmdDivX", "CmdDiv", "CmdTan", "CmdCos", "Cmd3",
    "Cmd2", "Cmd1", "Cmd6", "Cmd5", "Cmd4", "Cmd7", "Cmd8", "Cmd9", "CmdMin", "CmdPlus",
};

// Places measured on the form, in the window's pixels. The background's
// one-pixel border moves everything inside it by one.
struct Place {
    // Serves as the name of the data row, so it appears in the test's output.
    const char* behaviour;
    const char* objectName;
    // Position and size relative to the window's top left corner, so a control that begins outside
    // the window has negative coordinates.
    QRect inWindow;
};
// The numbers tie up with the twips below: the equals key stands at 3000, 5760 twips, which is
// 200, 384 pixels at 15 twips each. The background begins at -8 and its border adds 1, so in the
// window the key is at 193, 377.
const Place kPlaces[] = {
    {"background", "PctBckgrnd", {-8, -8, 273, 496}},
    {"display", "LblOutPut", {41, 89, 185, 49}},
    {"clear key", "PctOnC", {184, 150, 57, 47}},
    {"equals, two keys tall", "CmdTot", {193, 377, 33, 65}},
    {"seven", "Cmd7", {73, 297, 33, 25}},
    {"pi, top left key", "CmdPi", {33, 217, 33, 25}},
    {"change sign, bottom row", "CmdNeg", {153, 417, 33, 25}},
};

// The keypad as drawn: keys of 495 x 375 twips in these columns and rows, the
// equals key two rows tall.
const QList<int> kColumnLefts = {600, 1200, 1800, 2400, 3000};
// Neighbouring rows are 600 twips apart, or 40 pixels, so a key of 375 twips leaves a gap of 225
// twips, or 15 pixels, below it.
const QList<int> kRowTops = {3360, 3960, 4560, 5160, 5760, 6360};
constexpr QSize kKeySize{495, 375};
// One row step of 600 plus a key's height of 375, so the equals key ends level with an ordinary
// key in the row below.
constexpr QSize kEqualsSize{495, 975};

// A few spoken names, as a screen reader says them.
const QList<std::pair<QString, QString>> kSpokenNames = {
    {"PctOnC", "clear"},       {"CmdNeg", "change sign"}, {"CmdDot", "decimal point"},
    {"Cmd0", "zero"},          {"Cmd9", "nine"},          {"CmdXY", "power"},
    {"CmdDivX", "reciprocal"}, {"CmdMin", "minus"},       {"CmdTot", "equals"},
};

} // namespace drawn

// The controls that take the focus, in the table's tab order.
QStringList tabOrderOfTheTable()
{
    // The pointers refer straight into kKeypad, so the table's own order stays as it is while they
    // are sorted.
    std::vector<const ControlRow*> byTab;
    for (const ControlRow& row : kKeypad)
        if (row.kind != ControlKind::Background && row.kind != ControlKind::Display)
            byTab.push_back(&row);
    // The projection reads tabPosition through each pointer, so the rows sort by position and not
    // by address.
    std::ranges::sort(byTab, {}, &ControlRow::tabPosition);
    QStringList names;
    for (const ControlRow* row : byTab)
        names << toQString(row->objectName);
    return names;
}

} // namespace

// The slots run in the order they are declared, and the last one relies on that. A failing QVERIFY
// or QCOMPARE returns from the function it stands in, so the checks also guard the lines after
// them, such as the use of a pointer or an optional.
class FrmMainTest : public QObject {
    Q_OBJECT

private:
    // Holds the window under test together with the boxes it asked for and the words it said. It
    // is shared by all the tests but opened anew by init() for each one.
    OpenWindow m_open;

    // Searches the window's children at any depth and gives null if none has this name, so a
    // caller that takes names from a table checks the result before using it.
    QWidget* control(const QString& objectName) const
    {
        return m_open.window->findChild<QWidget*>(objectName);
    }
    QWidget* background() const { return control(QStringLiteral("PctBckgrnd")); }
    DisplayLabel* display() const { return m_open.window->findChild<DisplayLabel*>(QStringLiteral("LblOutPut")); }

    // The key showing this caption on the window; "ON/C" is the clear key's picture.
    QAbstractButton* keyWithCaption(const QString& caption) const
    {
        // The clear key carries a picture where the others carry text, so it is looked up by its
        // object name.
        if (caption == u"ON/C")
            return m_open.window->findChild<PictureKey*>(QStringLiteral("PctOnC"));
        const auto buttons = m_open.window->findChildren<QPushButton*>();
        // Compares the exact text and takes the first match, so captions have to differ for this
        // to find the intended key.
        const auto found = std::ranges::find(buttons, caption, &QPushButton::text);
        return found == buttons.end() ? nullptr : *found;
    }

    // Clicks the keys named by a list of captions separated by spaces. It stops at the first
    // caption no key shows and returns false, but the clicks made up to then have already taken
    // effect.
    bool clickCaptions(const QString& sequence) const
    {
        // Empty parts are skipped, so an empty sequence clicks nothing and still succeeds; the
        // space bar test relies on this for its first row.
        for (const QString& caption : sequence.split(u' ', Qt::SkipEmptyParts)) {
            QAbstractButton* key = keyWithCaption(caption);
            if (!key) {
                qWarning("no key shows \"%s\"", qPrintable(caption));
                return false;
            }
            QTest::mouseClick(key, Qt::LeftButton);
        }
        return true;
    }

    // The place of a control within the background's inner area.
    QRect innerPlace(const QWidget* widget) const
    {
        // geometry() is measured from the parent's outer corner, so the border is taken off: with
        // the inner area starting at (1, 1), a display at (49, 97) gives (48, 96). It holds for
        // direct children of the background.
        return widget->geometry().translated(-background()->contentsRect().topLeft());
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, and skips that test if the
    // check here fails.
    void init() { QVERIFY(m_open.open()); }
    void cleanup() { m_open.close(); }

    void twipsRoundToTheNearestPixel_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        // A pixel is 15 twips: 2870 / 15 is 191.33 and gives 191, while 700 / 15 is 46.67 and
        // gives 47. As 15 is odd, no whole number of twips falls exactly on half a pixel, so there
        // is no tie to decide.
        QTest::newRow("exact") << 495 << 33;
        QTest::newRow("a third rounds down") << 2870 << 191;
        QTest::newRow("two thirds round up") << 700 << 47;
        QTest::newRow("just under half") << 7 << 0;
        QTest::newRow("just over half") << 8 << 1;
        // The negative rows mirror the positive ones: -7 / 15 is -0.47 and gives 0, -8 / 15 is
        // -0.53 and gives -1. Adding 7 and dividing as integers would turn -8 into 0. The
        // background's place at -8, -8 depends on this.
        QTest::newRow("negative exact") << -120 << -8;
        QTest::newRow("negative just under half") << -7 << 0;
        QTest::newRow("negative just over half") << -8 << -1;
    }
    void twipsRoundToTheNearestPixel()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(pixelsFromTwips(twips), pixels);
    }

    void everyControlStandsWhereTheTableSays_data()
    {
        QTest::addColumn<int>("row");
        // The row's index is handed over as an int, a type QFETCH can read without registration.
        // The object name labels the row, and newRow() needs it to end in a zero byte.
        for (std::size_t i = 0; i < kKeypad.size(); ++i)
            QTest::newRow(kKeypad[i].objectName.data()) << int(i);
    }
    void everyControlStandsWhereTheTableSays()
    {
        QFETCH(int, row);
        const ControlRow& expected = kKeypad[std::size_t(row)];
        QWidget* widget = control(toQString(expected.objectName));
        QVERIFY(widget);

        const keypad::TwipsRect& twips = expected.place.twips;
        // Left, top, width and height are each rounded by themselves. Rounding the right and
        // bottom edges and subtracting could give a size one pixel different.
        const QRect place(pixelsFromTwips(twips.left), pixelsFromTwips(twips.top), pixelsFromTwips(twips.width),
                          pixelsFromTwips(twips.height));
        // The background is placed from the window's corner, the other controls from the corner of
        // the background's inner area, so each is compared in its own coordinates.
        if (expected.kind == ControlKind::Background) {
            QCOMPARE(widget->parentWidget(), m_open.window.get());
            QCOMPARE(widget->geometry(), place);
        } else {
            QCOMPARE(widget->parentWidget(), background());
            QCOMPARE(innerPlace(widget), place);
        }

        switch (expected.kind) {
        case ControlKind::Background:
            QVERIFY(qobject_cast<PictureBox*>(widget));
            break;
        case ControlKind::Display:
            QVERIFY(qobject_cast<DisplayLabel*>(widget));
            QCOMPARE(display()->displayText(), QStringLiteral("0"));
            break;
        case ControlKind::PictureKey:
            QVERIFY(qobject_cast<PictureKey*>(widget));
            break;
        case ControlKind::PushButton: {
            auto* button = qobject_cast<QPushButton*>(widget);
            QVERIFY(button);
            // Checked before the optional is read in the next comparison; a push button without an
            // engine key has no caption to compare with.
            QVERIFY(expected.key);
            QCOMPARE(button->text(), toQString(keyInfo(*expected.key).caption));
            break;
        }
        }
        // The accessible name is optional in the table; rows without one are not checked here.
        if (expected.accessibleName)
            QCOMPARE(widget->accessibleName(), QString::fromLatin1(expected.accessibleName));
    }

    void placesInPixels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("inWindow");
        for (const drawn::Place& place : drawn::kPlaces)
            QTest::newRow(place.behaviour) << place.objectName << place.inWindow;
    }
    void placesInPixels()
    {
        QFETCH(QString, name);
        QFETCH(QRect, inWindow);
        QWidget* widget = control(name);
        QVERIFY(widget);
        // mapTo() adds up the offsets of all parents, so this measures where the control ends up
        // and not how the table gets it there. The display's 48, 96 in the background becomes 41,
        // 89 in the window.
        QCOMPARE(QRect(widget->mapTo(m_open.window.get(), QPoint(0, 0)), widget->size()), inWindow);
    }

    void displayIsFixedAt48And96WithinTheBackground()
    {
        QCOMPARE(innerPlace(display()), QRect(48, 96, 185, 49));
        QCOMPARE(display()->minimumSize(), QSize(185, 49));
        QCOMPARE(display()->maximumSize(), QSize(185, 49));
        // The outer size of 273 x 496 less the one-pixel border on each side: 271 x 494 from (1,
        // 1).
        QCOMPARE(background()->contentsRect(), QRect(1, 1, 271, 494));
    }

    // The face is the part of the background's picture that the window shows.
    // A key added to the table must find a place of its own on it.
    void everyControlLiesOnTheFaceApartFromTheOthers()
    {
        QWidget* window = m_open.window.get();
        // The inner area starts at (-7, -7) in the window and is 271 x 494, so it reaches to 264
        // across and 487 down. Cut to the window of 265 x 487 it leaves 264 x 487, as the last
        // column shows the background's right border.
        const QRect face = QRect(background()->mapTo(window, background()->contentsRect().topLeft()),
                                 background()->contentsRect().size())
                               .intersected(window->rect());
        std::vector<std::pair<QString, QRect>> placed;
        // Problems are gathered and reported together at the end, so one run names each control
        // that is out of place instead of stopping at the first.
        QStringList faults;
        for (const ControlRow& row : kKeypad) {
            if (row.kind == ControlKind::Background)
                continue;
            const QString name = toQString(row.objectName);
            const QWidget* widget = control(name);
            QVERIFY2(widget, qPrintable(name));
            const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
            if (!face.contains(place))
                faults << name + " leaves the face";
            // Each control is compared with those placed before it, which covers each pair once.
            // Rectangles that merely touch do not intersect, so neighbours may stand edge to edge.
            for (const auto& [other, otherPlace] : placed)
                if (place.intersects(otherPlace))
                    faults << name + " lies over " + other;
            placed.emplace_back(name, place);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    // The grid the push buttons name their slots on keeps each drawn key where
    // the form had it.
    void theDrawnKeysKeepTheirTwips()
    {
        QStringList faults;
        for (const ControlRow& row : kKeypad) {
            const QString name = toQString(row.objectName);
            // Keys that are not in the drawn tab order are passed over, so a key added later may
            // stand in another column or have another size.
            if (row.kind != ControlKind::PushButton || !drawn::kTabOrder.contains(name))
                continue;
            const keypad::TwipsRect& twips = row.place.twips;
            const QSize size = name == u"CmdTot" ? drawn::kEqualsSize : drawn::kKeySize;
            // The left and the top are looked up separately, so this asks that a key stands on one
            // of the drawn columns and one of the drawn rows. Which of them belongs to which key
            // is pinned down by kPlaces, for the keys listed there.
            if (!drawn::kColumnLefts.contains(twips.left) || !drawn::kRowTops.contains(twips.top) ||
                QSize(twips.width, twips.height) != size)
                faults << QStringLiteral("%1 at %2, %3, %4 x %5")
                              .arg(name)
                              .arg(twips.left)
                              .arg(twips.top)
                              .arg(twips.width)
                              .arg(twips.height);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    // Each control over the part of the artwork drawn for it: the display on the
    // glass painted for it inside the bezel, the clear key where its picture
    // was cut from the face, around its ring, and each push button in its slot
    // of the keypad grid on the plain keypad panel (not on the solar cell, the
    // lettering or the bezel).
    void everyControlLiesOnItsPartOfTheArtwork()
    {
        // The square that just encloses the ring: it starts one outer radius left of and above the
        // centre and is two radii wide and high.
        const QRectF clearRing(face::kClearKeyCentre - QPointF(face::kClearRingOuter, face::kClearRingOuter),
                               QSizeF(2 * face::kClearRingOuter, 2 * face::kClearRingOuter));
        // Converted to QRectF so that it can be compared with the place below, whose right and
        // bottom edges are left plus width and top plus height.
        const QRectF clearKeyCut(face::kClearKeyCut);
        QStringList faults;
        for (const ControlRow& row : kKeypad) {
            const QString name = toQString(row.objectName);
            const QWidget* widget = control(name);
            QVERIFY2(widget, qPrintable(name));
            // In the picture's pixels: from the top left of the background's inner area.
            const QRectF place(widget->mapTo(background(), QPoint(0, 0)) - background()->contentsRect().topLeft(),
                               QSizeF(widget->size()));
            switch (row.kind) {
            case ControlKind::Background:
                break;
            case ControlKind::Display:
                // Being inside the bezel and covering the glass are separate demands, so a
                // mismatch shows which part of the artwork the display has parted from.
                if (!face::kBezel.contains(place))
                    faults << name + " is not inside the display window's bezel";
                if (place != QRectF(face::kDisplayGlass))
                    faults << name + " does not cover the display glass drawn for it";
                break;
            case ControlKind::PictureKey:
                if (!place.contains(clearRing))
                    faults << name + " does not hold the clear key's ring";
                // Its picture is drawn from its top left corner.
                if (place.topLeft() != clearKeyCut.topLeft() || !clearKeyCut.contains(place))
                    faults << name + " is not where its picture was cut from the face";
                break;
            case ControlKind::PushButton: {
                if (!face::kKeyPanel.contains(place))
                    faults << name + " is not on the keypad panel";
                const std::optional<keypad::Slot> slot = row.place.slot;
                // Without a slot there is nothing to place on the grid, so the break leaves the
                // switch before the optional is read and the loop goes on to the next row.
                if (!slot) {
                    faults << name + " has no slot on the keypad grid";
                    break;
                }
                // Worked out from the column and row named by the slot, not from the key's own
                // twips, so a key whose position disagrees with its slot is noticed.
                const QRectF slotPlace = face::fromTwips(keypad::kGrid.place(*slot));
                if (!slotPlace.contains(place))
                    faults << QStringLiteral("%1 is not in its slot (column %2, row %3)")
                                  .arg(name)
                                  .arg(slot->column)
                                  .arg(slot->row);
                // The slot may be larger than the key, so a key on the panel does not prove that
                // its whole slot is.
                if (!face::kKeyPanel.contains(slotPlace))
                    faults << QStringLiteral("%1's slot (column %2, row %3) is not on the keypad panel")
                                  .arg(name)
                                  .arg(slot->column)
                                  .arg(slot->row);
                break;
            }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    // Equal minimum and maximum sizes are what keep the window from being resized. The background
    // of 273 x 496 at -8, -8 is larger than the window, which cuts off 8 pixels at the left and
    // top and one at the bottom.
    void windowIsAFixedToolWindow()
    {
        QCOMPARE(m_open.window->objectName(), QStringLiteral("FrmMain"));
        QCOMPARE(m_open.window->windowTitle(), QStringLiteral("Calvora by Tovik"));
        QCOMPARE(m_open.window->size(), QSize(265, 487));
        QCOMPARE(m_open.window->minimumSize(), QSize(265, 487));
        QCOMPARE(m_open.window->maximumSize(), QSize(265, 487));
        const Qt::WindowFlags flags = m_open.window->windowFlags();
        QCOMPARE(m_open.window->windowType(), Qt::Tool);
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void everyControlHasATabPositionOfItsOwn()
    {
        std::vector<int> positions;
        // The background and the display count here too, although they take no focus and are left
        // out of tabOrderOfTheTable().
        for (const ControlRow& row : kKeypad)
            positions.push_back(row.tabPosition);
        std::ranges::sort(positions);
        // Once sorted, each position must equal its index, which rules out both duplicates and
        // gaps: 0, 1, 1, 3 fails at index 2, where 1 stands in place of 2.
        for (std::size_t i = 0; i < positions.size(); ++i)
            QCOMPARE(positions[i], int(i));
    }

    void theTableKeepsTheDrawnTabOrder()
    {
        const QStringList fromTable = tabOrderOfTheTable();
        // Counts how many drawn names have been met in order. A name that is not the next one
        // expected is passed over, so a new key between PctOnC and CmdSin does no harm, while
        // swapping those two leaves the count short.
        qsizetype next = 0;
        for (const QString& name : fromTable)
            if (next < drawn::kTabOrder.size() && name == drawn::kTabOrder[next])
                ++next;
        // value() gives an empty string past the end of the list, so the message can be put
        // together even when all the names were found and next equals the size.
        QVERIFY2(next == drawn::kTabOrder.size(),
                 qPrintable("out of the drawn order from " + drawn::kTabOrder.value(next) + ": " + fromTable.join(u' ')));
    }

    void tabVisitsTheKeysInTabPositionOrder()
    {
        const QStringList expected = tabOrderOfTheTable();
        m_open.window->activateWindow();
        // focusWidget() is null while no window of the application is active, so the test waits
        // before it asks.
        QVERIFY(QTest::qWaitForWindowActive(m_open.window.get()));
        QCOMPARE(QApplication::focusWidget(), control(expected.first()));
        QStringList visited;
        // The focused name is noted before Tab is pressed, so the first entry is where the window
        // puts the focus at start, and the last Tab must lead back there.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, expected);
        QCOMPARE(QApplication::focusWidget(), control(expected.first())); // round again
    }

    void displayAndBackgroundNeverTakeFocus()
    {
        QCOMPARE(display()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(background()->focusPolicy(), Qt::NoFocus);
    }

    void keysClickedChangeTheDisplay_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("addition") << "7 + 5 =" << "12";
        QTest::newRow("division to a fraction") << "1 0 / 4 =" << "2.5";
        // Each further equals adds the two latest numbers: 2 + 3 shows 5, then 3 + 5 shows 8, then
        // 5 + 8 shows 13. Adding 3 each time would end at 11.
        QTest::newRow("equals repeats") << "2 + 3 = = =" << "13";
        QTest::newRow("square root") << "9 sqrt" << "3";
        QTest::newRow("subtraction below zero") << "9 - 1 2 =" << "-3";
        QTest::newRow("multiplication") << "6 * 7 =" << "42";
        QTest::newRow("power") << "2 X^Y 1 0 =" << "1024";
        QTest::newRow("remainder") << "7 % 3 =" << "1";
        QTest::newRow("square") << "1 2 X^2" << "144";
        QTest::newRow("reciprocal") << "4 1/X" << "0.25";
        QTest::newRow("sine in degrees") << "3 0 SIN" << "0.5";
        QTest::newRow("cosine in degrees") << "6 0 COS" << "0.5";
        QTest::newRow("tangent in degrees") << "4 5 TAN" << "1";
        QTest::newRow("factorial") << "5 X!" << "120";
        QTest::newRow("change sign") << "5 +<>-" << "-5";
        QTest::newRow("absolute value") << "5 +<>- ABS" << "5";
        QTest::newRow("decimal point") << "1 . 5 + 1 =" << "2.5";
        QTest::newRow("backspace") << "1 2 3 <---" << "12";
        QTest::newRow("zero and the other digits") << "1 2 3 4 5 6 7 8 9 0" << "1234567890";
        QTest::newRow("pi") << "PI" << "3.14159265";
        QTest::newRow("clear key") << "1 2 ON/C" << "0";
        // The pending 8 + outlives the clear key, which takes away the 1 alone; the 2 then
        // completes 8 + 2.
        QTest::newRow("clear key clears only the display") << "8 + 1 ON/C 2 =" << "10";
    }
    void keysClickedChangeTheDisplay()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QStringList trace;
        for (const QString& caption : keys.split(u' ')) {
            QAbstractButton* key = keyWithCaption(caption);
            QVERIFY2(key, qPrintable(caption));
            QTest::mouseClick(key, Qt::LeftButton);
            // The display is noted after each click, so a wrong step on the way is caught even if
            // the last number is right. For 7 + 5 = the trace is 7 0 5 12.
            trace << display()->displayText();
        }
        QCOMPARE(display()->displayText(), shown);
        QVERIFY(m_open.boxes.empty());

        // Key by key, the window shows what the engine's own driver shows.
        const std::optional<std::string> engineTrace = runKeySequence(keys.toStdString());
        // The optional must hold a trace before it is read in the next line.
        QVERIFY(engineTrace);
        QCOMPARE(trace.join(u' '), QString::fromStdString(*engineTrace));
    }

    // Whatever its caption, a click on a key presses that key of the engine.
    void everyKeyClickedPressesItsEngineKey_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        for (std::size_t i = 0; i < kKeypad.size(); ++i) {
            // Rows without an engine key, such as the background, have nothing to press.
            if (!kKeypad[i].key)
                continue;
            // Two displays on which most keys give different results.
            for (const char* typed : {"2 . 5", "4 +<>-"})
                QTest::addRow("%s after %s", kKeypad[i].objectName.data(), typed) << int(i) << typed;
        }
    }
    void everyKeyClickedPressesItsEngineKey()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        const Key key = *kKeypad[std::size_t(row)].key;
        // A second calculator, fed directly through press(), serves as the reference; the window
        // gets the same keys as clicks.
        Calculator engine;
        // The result of keyFromCaption() is read without a check, so the captions in the typed
        // column must be ones the engine knows.
        for (const QString& caption : typed.split(u' '))
            (void)press(engine, *keyFromCaption(caption.toStdString()));
        const Outcome outcome = press(engine, key);

        QVERIFY(clickCaptions(typed));
        // The key is found by its object name, so a button wired to the wrong engine key shows up
        // even if its caption looks right.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(control(toQString(kKeypad[std::size_t(row)].objectName))),
                          Qt::LeftButton);
        // Compares the whole state and not just the display, so a difference that would show a few
        // keys later is found at once.
        QVERIFY(m_open.window->calculator().state() == engine.state());
        // A key that is done opens no box; one with another outcome opens exactly one.
        QCOMPARE(m_open.boxes.size(), std::size_t(outcome.isDone() ? 0 : 1));
    }

    void typedKeysEnterNothing()
    {
        QVERIFY(clickCaptions("4 2 +"));
        m_open.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_open.window.get()));
        // Taken after 4 2 +, when a number and an operation are pending, so a typed digit,
        // operator, Enter or Escape that got through would have something to change.
        const CalculatorState state = m_open.window->calculator().state();
        for (const char* name : {"PctOnC", "Cmd7", "CmdTot", "CmdPlus"}) {
            QWidget* key = control(QString::fromLatin1(name));
            key->setFocus(Qt::TabFocusReason);
            // The space bar is not among these, because it does press the focused key, as the next
            // test shows.
            for (const Qt::Key typed : {Qt::Key_7, Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Return, Qt::Key_Enter,
                                        Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_Delete})
                QTest::keyClick(key, typed);
            QVERIFY2(m_open.window->calculator().state() == state, qPrintable(name));
        }
        QVERIFY(m_open.boxes.empty());
    }

    void theSpaceBarPressesTheFocusedKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("shown");
        // Nothing is typed beforehand: clickCaptions() takes the empty string as no clicks.
        QTest::newRow("a push button") << "" << "Cmd7" << "7";
        QTest::newRow("the clear key") << "4 2" << "PctOnC" << "0";
    }
    void theSpaceBarPressesTheFocusedKey()
    {
        QFETCH(QString, typed);
        QFETCH(QString, focused);
        QFETCH(QString, shown);
        QVERIFY(clickCaptions(typed));
        m_open.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_open.window.get()));
        QWidget* key = control(focused);
        // The focus is set outright, so the test does not depend on how many Tab presses lead to
        // the key.
        key->setFocus(Qt::TabFocusReason);
        QTest::keyClick(key, Qt::Key_Space);
        QCOMPARE(display()->displayText(), shown);
    }

    void theArtworkIsBuiltIn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("face") << ":/body.jpg" << QSize(274, 500);
        QTest::newRow("face, twice the pixels") << ":/body@2x.jpg" << QSize(548, 1000);
        QTest::newRow("clear key") << ":/clear_key.jpg" << QSize(57, 48);
        QTest::newRow("clear key, twice the pixels") << ":/clear_key@2x.jpg" << QSize(114, 96);
        for (int size : {16, 32, 48, 128})
            QTest::addRow("icon %d", size) << QStringLiteral(":/icon-%1.png").arg(size) << QSize(size, size);
    }
    void theArtworkIsBuiltIn()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // An image that cannot be loaded is null and has the size 0 x 0, so a missing resource
        // fails here as well as one of the wrong size.
        QCOMPARE(QImage(path).size(), size);
    }

    // Each picture is drawn at its own size from the top-left corner of its
    // control's inner area, and cut where the control ends.
    void picturesAreShownUnscaledFromTheirCorner_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QRect>("inner");
        QTest::newRow("background") << "PctBckgrnd" << ":/body.jpg" << QRect(1, 1, 271, 494);
        QTest::newRow("clear key, bottom row cut") << "PctOnC" << ":/clear_key.jpg" << QRect(0, 0, 57, 47);
    }
    void picturesAreShownUnscaledFromTheirCorner()
    {
        QFETCH(QString, name);
        QFETCH(QString, picture);
        QFETCH(QRect, inner);
        QWidget* widget = control(name);
        QImage painted(widget->size(), QImage::Format_RGB32);
        // A colour to stand out against the artwork, so that a pixel the control leaves unpainted
        // differs from the expected picture.
        painted.fill(Qt::magenta);
        // DrawChildren is left out of the flags, so the background is painted without the keys and
        // the display that lie on it.
        widget->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);

        // Both images are in RGB32, which makes the comparison one of pixels. copy() cuts the
        // picture to the inner area: the clear key's 48 rows become 47.
        const QImage expected = QImage(picture).convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(0, 0), inner.size()));
        QCOMPARE(painted.copy(inner), expected);
        if (name == u"PctBckgrnd") {
            // A one-pixel border all round, in the frame's colour.
            const QColor border = widget->palette().color(QPalette::WindowText);
            // One corner and a point on each of the four sides; the outermost pixels of 273 x 496
            // are at 272 across and 495 down.
            for (const QPoint point : {QPoint(0, 0), QPoint(136, 0), QPoint(0, 250), QPoint(272, 250), QPoint(136, 495)})
                QCOMPARE(painted.pixelColor(point), border);
        }
    }

    void theClearKeyShowsWhenTheKeyboardBringsFocusToIt()
    {
        m_open.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_open.window.get()));
        QWidget* clear = control(QStringLiteral("PctOnC"));
        // rgb() gives a fully opaque value, as pixel() does for an RGB32 image, so the two can be
        // compared directly.
        const QRgb highlight = clear->palette().color(QPalette::Highlight).rgb();
        // Whatever the shape of the mark, it is drawn in the highlight colour.
        const auto highlighted = [&] {
            const QImage image = clear->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixel(x, y) == highlight;
            return count;
        };

        // The clear key comes first in the tab order and has the focus at start, so one Tab leaves
        // it and one Backtab returns to it by keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!clear->hasFocus());
        // Without the focus no pixel may have the highlight colour, which shows that the picture
        // has none of its own and that the count below comes from the mark.
        QCOMPARE(highlighted(), 0);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(clear->hasFocus());
        // The bound is loose on purpose of the shape being free: more highlighted pixels than the
        // key is high rules out a few stray ones without prescribing a drawing.
        QVERIFY2(highlighted() > clear->height(), "no mark of the focus in the highlight colour");
    }

    void keysHaveNoDefaultAndNoAccessKey()
    {
        const auto buttons = m_open.window->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), kPushButtonCount);
        const QFont buttonFont = QApplication::font("QPushButton");
        for (QPushButton* button : buttons) {
            // A default or auto-default button can be pressed by the Enter key, which would break
            // the rule in typedKeysEnterNothing().
            QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
            // An ampersand in a button's text gives it a shortcut, so a caption containing one
            // would show up here.
            QVERIFY2(button->shortcut().isEmpty(), qPrintable(button->objectName()));
            QCOMPARE(button->font(), buttonFont);
        }
    }

    void everyKeyOfTheEngineIsOnTheKeypadOnce()
    {
        for (const KeyInfo& info : allKeys()) {
            // Rows without a key hold an empty optional, which equals no engine key, so they are
            // not counted. Both a missing key and a doubled one differ from 1.
            const auto onKeypad = std::ranges::count(kKeypad, std::optional(info.key), &ControlRow::key);
            QVERIFY2(onKeypad == 1, info.caption.data());
        }
    }

    // Once the window is active, after the window and the focused key, the
    // screen reader says the number on the display, once.
    void theDisplayIsSaidAtStart()
    {
        QVERIFY(QTest::qWaitForWindowActive(m_open.window.get()));
        // The words may come a little after the activation, so the comparison is repeated until it
        // holds or times out.
        QTRY_COMPARE(m_open.said, QStringList{QStringLiteral("0")});
        m_open.window->activateWindow();
        // Pending events are handled before the second look; a repeated announcement still waiting
        // in the queue would otherwise go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(m_open.said, QStringList{QStringLiteral("0")});
    }

    // Every key that works says the number the display leaves, changed or
    // not, once, in its spoken form; a key that opens a box says nothing then.
    void everyKeySaysTheNumberItLeavesOnce_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("said");
        // The expected words are joined with bars, one part for each key that speaks. The last 2
        // is the result of 4 / 2, said although the display already showed 2.
        QTest::newRow("clear, then a result equal to the display") << "ON/C 4 / 2 =" << "0|4|0|2|2";
        QTest::newRow("equals repeated") << "2 + 3 = =" << "2|0|3|5|8";
        QTest::newRow("clear at zero") << "ON/C ON/C" << "0|0";
        QTest::newRow("a function that leaves the number") << "1 ABS" << "1|1";
        QTest::newRow("the minus") << "5 +<>-" << "5|minus 5";
        QTest::newRow("the point as the number grows") << "1 . 5" << "1|1 point|1 point 5";
        QTest::newRow("backspace") << "1 2 <---" << "1|12|1";
        // 100000000, with nine digits, is still said as one number; the ten digits of 1000000000
        // are said one by one, as is the product 6000000000.
        QTest::newRow("a long whole number") << "6 * 1 0 0 0 0 0 0 0 0 0 =" << "6|0|1|10|100|1000|10000|100000|1000000|"
                                                                             "10000000|100000000|1 0 0 0 0 0 0 0 0 0|"
                                                                             "6 0 0 0 0 0 0 0 0 0";
        QTest::newRow("an exponent") << "2 X^Y 1 0 0 =" << "2|0|1|10|100|1 point 2 6 7 6 5 0 6 0 0 2 2 8 2 3 "
                                                           "times ten to the power of 30";
        // The operator leaves 0 on the display, so equals divides 5 by 0. That key opens a box and
        // adds nothing after the 0.
        QTest::newRow("a failure") << "5 / =" << "5|0";
        QTest::newRow("the notice") << "0 1/X" << "0";
    }
    void everyKeySaysTheNumberItLeavesOnce()
    {
        QFETCH(QString, keys);
        QFETCH(QString, said);
        QVERIFY(QTest::qWaitForWindowActive(m_open.window.get()));
        // The announcement made at start has to arrive before the list is cleared; coming later,
        // it would be taken for the first key's words.
        QTRY_VERIFY(!m_open.said.isEmpty());
        m_open.said.clear();
        QVERIFY(clickCaptions(keys));
        QCoreApplication::processEvents();
        QCOMPARE(m_open.said.join(u'|'), said);
    }

    // Qt's bridge to the screen reader can come up after the window is active,
    // when nothing of it was heard: the display is then said (and the window
    // and its focused key told again, which only a real bridge passes on, as
    // e2e.screen_reader.* hears); an inactive window waits for its activation.
    void aScreenReaderThatComesLateHearsTheWindow()
    {
        QVERIFY(QTest::qWaitForWindowActive(m_open.window.get()));
        QTRY_VERIFY(!m_open.said.isEmpty());
        QVERIFY(clickCaptions("1 2"));
        m_open.said.clear();
        // Whether accessibility is active is a setting of the whole application, so it is noted
        // here and put back at the end for the tests that follow.
        const bool wasActive = QAccessible::isActive();
        const auto bridgeComesUp = [] {
            QAccessible::setActive(false);
            QAccessible::setActive(true);
        };
        bridgeComesUp();
        QTRY_COMPARE(m_open.said, QStringList{QStringLiteral("12")});

        // Another window takes the activation, so the calculator is inactive when the bridge comes
        // up the second time and has to stay silent.
        auto other = std::make_unique<QWidget>();
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        bridgeComesUp();
        QCoreApplication::processEvents();
        // Still the one entry from before; the second comes when the calculator is activated again
        // below.
        QCOMPARE(m_open.said.size(), 1);
        other.reset();
        m_open.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_open.window.get()));
        QTRY_COMPARE(m_open.said.size(), 2);

        QAccessible::setActive(wasActive);
    }

    // The window's own box: the number is said once the box is closed and the
    // calculator is active again, and only then.
    void theDisplayIsSaidAfterABox()
    {
        // The shared window is closed first, so that it cannot compete for the activation with the
        // one made here.
        m_open.close();
        // A window of its own, in which just the speaking is replaced, so a failing key opens a
        // real QMessageBox.
        FrmMain window;
        QStringList said;
        window.setSay([&said](const QString& words) { said << words; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(said, QStringList{QStringLiteral("0")});
        said.clear();
        // Changing the sign of 0 leaves 0, and that is said. Then come 4 and minus 4, whose square
        // root fails and opens the box.
        QTest::mouseClick(window.findChild<QAbstractButton*>(QStringLiteral("CmdNeg")), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QAbstractButton*>(QStringLiteral("Cmd4")), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QAbstractButton*>(QStringLiteral("CmdNeg")), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QAbstractButton*>(QStringLiteral("CmdSqrt")), Qt::LeftButton);
        // This is reached only if the click returns while the box is open; a box that ran its own
        // blocking loop would hold the test at the click.
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Lets any words that are already queued come out, so the comparison shows that nothing is
        // said while the box is open.
        QCoreApplication::processEvents();
        QCOMPARE(said, (QStringList{QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("minus 4")}));
        box->button(QMessageBox::Ok)->click();
        QTRY_COMPARE(said.size(), 4);
        QCOMPARE(said.back(), QStringLiteral("minus 4"));
        // Once the window is active and its events are handled, there must still be four entries,
        // so the return of the focus does not say the number a second time.
        QTRY_VERIFY(window.isActiveWindow());
        QCoreApplication::processEvents();
        QCOMPARE(said.size(), 4);
    }

    void aNoticeShowsItsBoxAndChangesNothing()
    {
        QVERIFY(clickCaptions("0"));
        // Taken after the 0 has been clicked, since that click may change the state itself; the
        // comparison is then about 1/X alone.
        const CalculatorState before = m_open.window->calculator().state();
        QVERIFY(clickCaptions("1/X"));
        QCOMPARE(m_open.boxes.size(), std::size_t(1));
        QCOMPARE(m_open.boxes.front().kind, BoxMessage::Kind::Notice);
        QCOMPARE(m_open.boxes.front().title, QStringLiteral("Fuck!"));
        QCOMPARE(m_open.boxes.front().text, QStringLiteral("R U Dumb?"));
        QVERIFY(m_open.window->calculator().state() == before);
        QCOMPARE(display()->displayText(), QStringLiteral("0"));
    }

    void aFailingKeyShowsItsMessageAndChangesNothing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // After 5 / the display shows 0, which equals then takes as the divisor. The shown column
        // holds what stays on the display after the failure.
        QTest::newRow("division by zero") << "5 /" << "=" << "0" << "Cannot divide by zero";
        QTest::newRow("square root of a negative") << "4 +<>-" << "sqrt" << "-4" << "Square root of a negative number";
        QTest::newRow("tangent of a right angle") << "9 0" << "TAN" << "90" << "Tangent is undefined at this angle";
    }
    void aFailingKeyShowsItsMessageAndChangesNothing()
    {
        QFETCH(QString, before);
        QFETCH(QString, failing);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QVERIFY(clickCaptions(before));
        const CalculatorState state = m_open.window->calculator().state();
        // No box may be open yet, so the one counted below belongs to the failing key.
        QVERIFY(m_open.boxes.empty());

        QVERIFY(clickCaptions(failing));
        // The count is checked before front() is called, which needs a list that is not empty.
        QCOMPARE(m_open.boxes.size(), std::size_t(1));
        const BoxMessage& box = m_open.boxes.front();
        QCOMPARE(box.kind, BoxMessage::Kind::Failure);
        QCOMPARE(box.title, QStringLiteral("Calvora by Tovik"));
        QCOMPARE(box.text, message);
        QVERIFY(m_open.window->calculator().state() == state);
        QCOMPARE(display()->displayText(), shown);
    }

    void messageBoxesAreModalWithOneOkButton_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("notice") << int(BoxMessage::Kind::Notice) << int(QMessageBox::Critical);
        QTest::newRow("failure") << int(BoxMessage::Kind::Failure) << int(QMessageBox::Warning);
    }
    void messageBoxesAreModalWithOneOkButton()
    {
        QFETCH(int, kind);
        QFETCH(int, icon);
        // The text contains a tag to show that it is kept as written: with Qt's automatic text
        // format it would be taken for rich text and the tag would vanish.
        const BoxMessage message{BoxMessage::Kind(kind), QStringLiteral("A title"), QStringLiteral("Some <b>text</b>")};
        // The box has the window as its parent and the unique_ptr as its owner. It is destroyed at
        // the end of this test, before cleanup(), and takes itself off the parent's list of
        // children, so it is not deleted twice.
        const std::unique_ptr<QMessageBox> box = createMessageBox(message, m_open.window.get());
        QCOMPARE(int(box->icon()), icon);
        QCOMPARE(box->windowTitle(), message.title);
        QCOMPARE(box->text(), message.text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QCOMPARE(box->parentWidget(), m_open.window.get());
    }

    void noMessageBoxExistsBeforeOneIsNeeded()
    {
        QVERIFY(m_open.window->findChildren<QMessageBox*>().isEmpty());
        // A box with the window as its parent is found among the children; one without a parent
        // can be found only among the top-level widgets.
        const auto topLevels = QApplication::topLevelWidgets();
        QVERIFY(std::ranges::none_of(topLevels, [](QWidget* w) { return qobject_cast<QMessageBox*>(w); }));
    }

    void clickingTheDisplayOrTheBackgroundChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("where");
        QTest::newRow("display, middle") << "LblOutPut" << QPoint(92, 24);
        QTest::newRow("display, on the digits") << "LblOutPut" << QPoint(180, 6);
        QTest::newRow("background, top") << "PctBckgrnd" << QPoint(130, 40);
        // In the inner area this is (76, 255). The first column of keys ends at 73 and the second
        // begins at 80; the first row ends at 249 and the second begins at 264, so the point lies
        // where two gaps cross.
        QTest::newRow("background, between keys") << "PctBckgrnd" << QPoint(77, 256);
        QTest::newRow("background, bottom") << "PctBckgrnd" << QPoint(130, 480);
    }
    void clickingTheDisplayOrTheBackgroundChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, where);
        QVERIFY(clickCaptions("4 2 +"));
        m_open.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_open.window.get()));
        QWidget* focused = QApplication::focusWidget();
        const CalculatorState state = m_open.window->calculator().state();

        QWidget* target = control(name);
        // The position is relative to the control, and a child at that point would make the click
        // meaningless for this test.
        QCOMPARE(target->childAt(where), nullptr); // the click lands on the control itself
        QTest::mouseClick(target, Qt::LeftButton, {}, where);
        // A double click is sent as well, since on selectable text it has an effect of its own.
        QTest::mouseDClick(target, Qt::LeftButton, {}, where);

        QVERIFY(m_open.window->calculator().state() == state);
        QVERIFY(m_open.boxes.empty());
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(!display()->hasFocus());
    }

    void displayLooksAsDrawn()
    {
        DisplayLabel* label = display();
        QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 64, 64));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        QVERIFY(label->autoFillBackground());
        QVERIFY(label->alignment().testFlag(Qt::AlignRight));
        QCOMPARE(label->frameWidth(), 0);
        QVERIFY(!label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        // The text cannot be selected until the pointer is brought to the label, so the flag is
        // checked before and after.
        pointAt(label);
        QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

        const QFont font = label->font();
        QCOMPARE(font.families(), QStringList({"Comic Sans MS", "Comic Neue"}));
        QCOMPARE(font.pointSizeF(), 8.25);
        QVERIFY(font.bold());
        // If neither family is installed, Qt substitutes some other font, so the family really
        // used is checked only when one of the two is there.
        const QStringList installed = QFontDatabase::families();
        if (installed.contains("Comic Sans MS") || installed.contains("Comic Neue"))
            QVERIFY2(QStringList({"Comic Sans MS", "Comic Neue"}).contains(QFontInfo(font).family()),
                     qPrintable(QFontInfo(font).family()));
    }

    void aLongDisplayShowsItsEnd_data()
    {
        QTest::addColumn<QString>("text");
        QString digits;
        for (int i = 0; digits.size() < 300; ++i)
            digits += QString::number(i % 10);
        QTest::newRow("three hundred digits") << digits;
        // 334 copies of 300 digits make 100200, enough to cut 100000 from. The exponent is added
        // after the cut, so the end that must stay visible differs from the digits.
        QTest::newRow("a hundred thousand digits") << digits.repeated(334).left(100000) + "-1E+99";
        QTest::newRow("just too wide") << QString(40, u'8');
    }
    void aLongDisplayShowsItsEnd()
    {
        QFETCH(QString, text);
        DisplayLabel* label = display();
        label->setDisplayText(text);

        // text() is what the label shows, possibly shortened, while displayText() keeps the whole
        // number.
        const QString shown = label->text();
        QVERIFY2(shown.startsWith(u'\u2026'), qPrintable(shown.left(20)));
        QVERIFY(shown.size() > 10);
        // What follows the ellipsis must be the exact end of the number.
        QVERIFY(text.endsWith(shown.mid(1)));
        const QFontMetrics metrics(label->font());
        QVERIFY(metrics.horizontalAdvance(shown) <= label->contentsRect().width());
        // Not a character more would have fitted.
        const QString oneMore = u'\u2026' + text.right(shown.size());
        // The bound is one pixel below the width, so a label that keeps up to a pixel free still
        // passes.
        QVERIFY(metrics.horizontalAdvance(oneMore) > label->contentsRect().width() - 1);

        QCOMPARE(label->displayText(), text);
        QVERIFY(label->toolTip().startsWith(text.left(kToolTipLineLength)));
        QCOMPARE(label->accessibleName(), "Display is " + text);

        // A selection over the ellipsis takes in what it hides.
        pointAt(label);
        label->setSelection(0, int(shown.size()));
        QCOMPARE(label->selectedDisplayText(), text);
        label->setSelection(0, 3);
        // Three selected characters are the ellipsis and two digits. With 300 digits and 21
        // characters shown, 20 digits are visible and 280 hidden, so 300 - 21 + 3 = 282 digits are
        // taken.
        QCOMPARE(label->selectedDisplayText(), text.left(text.size() - shown.size() + 3));
        // Starts after the ellipsis, so just the four visible characters are taken and nothing
        // hidden is added.
        label->setSelection(int(shown.size()) - 4, 4);
        QCOMPARE(label->selectedDisplayText(), text.right(4));
    }

    void aShortDisplayShowsWhole()
    {
        DisplayLabel* label = display();
        pointAt(label);
        for (const QString text : {"0", "-3.14159265", "1.23456789012346E+307", "12345678901234567890"}) {
            label->setDisplayText(text);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->toolTip(), text);
            // Without an ellipsis, positions in the shown text and in the number agree, so
            // selecting the last character gives just that one.
            label->setSelection(int(text.size()) - 1, 1);
            QCOMPARE(label->selectedDisplayText(), text.right(1));
        }
    }

    void accessibleNamesSayWhatEachKeyDoes()
    {
        for (const auto& [name, spoken] : drawn::kSpokenNames)
            QCOMPARE(control(name)->accessibleName(), spoken);

        QStringList names;
        for (QAbstractButton* key : m_open.window->findChildren<QAbstractButton*>()) {
            // Asks through Qt's accessibility interface, the way a screen reader does, so keys
            // whose name comes from their caption are covered too.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(key);
            QVERIFY(accessible);
            const QString spoken = accessible->text(QAccessible::Name);
            QVERIFY2(!spoken.isEmpty(), qPrintable(key->objectName()));
            QCOMPARE(accessible->role(), QAccessible::Button);
            QVERIFY(accessible->actionInterface());
            // Without the press action, assistive software could name the key but not operate it.
            QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            names << spoken;
        }
        const auto keys = qsizetype(allKeys().size());
        // The number of buttons is compared with the engine's keys first; after the duplicates are
        // removed the number must be the same, so no two keys share a spoken name.
        QCOMPARE(names.size(), keys);
        names.removeDuplicates();
        QCOMPARE(names.size(), keys);
    }

    void theDisplaysNameFollowsItsText()
    {
        // The interface is fetched once and asked again after each click, so the name has to
        // follow the display and cannot be fixed when the label is made.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(display());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Display is 0"));
        QStringList heard;
        for (const char* caption : {"7", "+", "5", "=", "0"}) {
            QTest::mouseClick(keyWithCaption(caption), Qt::LeftButton);
            heard << accessible->text(QAccessible::Name);
        }
        // "+" shows 0, and a digit after "=" goes on the end of the result.
        QCOMPARE(heard, QStringList({"Display is 7", "Display is 0", "Display is 5", "Display is 12",
                                     "Display is 120"}));
    }

    // Last: it runs the application's event loop until the window is closed.
    void closingTheWindowQuitsTheApplication()
    {
        // Qt turns this attribute off for tool windows by default, so it has to be set for the
        // window; without it, closing the window would leave the application running.
        QVERIFY(m_open.window->testAttribute(Qt::WA_QuitOnClose));
        // A timer of 0 fires once the event loop runs, so the window is closed inside exec() and
        // not before it.
        QTimer::singleShot(0, m_open.window.get(), &QWidget::close);
        bool hung = false;
        // Ends the loop with status 1 after ten seconds, so a window that does not quit the
        // application makes the test fail instead of hanging the whole run.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [&hung] {
            hung = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(10000);
        QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
        const int status = QCoreApplication::exec();
        // Checked before the status, because the watchdog's exit also changes the status and this
        // message tells why.
        QVERIFY2(!hung, "the application went on after its window was closed");
        QCOMPARE(status, 0);
        QCOMPARE(aboutToQuit.count(), 1);
        QVERIFY(!m_open.window->isVisible());
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// after it because a class with Q_OBJECT defined in a .cpp file must be complete before that code
// is compiled.
QTEST_MAIN(FrmMainTest)
#include "frm_main_test.moc"
