// The clear key, a picture rather than a push button, as it looks in the
// hand: held down it is drawn lower and darker until it is let go or the
// pointer leaves it, and the keyboard's focus ring goes round its round face.
// Run at 100 and at 200 %.
#include "open_window.h"
#include "picture_key.h"

#include <QtTest>

#include <cmath>

namespace {

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The box around the pixels brighter than the black the face stands on.
QRect brightPixels(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 80)
                area |= QRect(x, y, 1, 1);
    return area;
}

qint64 brightness(const QImage& image, const QRect& area)
{
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum;
}

bool ofHue(const QColor& colour, const QColor& highlight)
{
    // Bright enough to tell: the JPEG's black has hues of every kind.
    return std::abs(colour.hue() - highlight.hue()) <= 20 && colour.saturation() > 60 && colour.value() > 96;
}

QRect pixelsOfHue(const QImage& image, const QColor& highlight)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ofHue(image.pixelColor(x, y), highlight))
                area |= QRect(x, y, 1, 1);
    return area;
}

// How far the pressed picture, read `down` pixels lower, is from the released
// one scaled to the pressed one's brightness.
qint64 mismatch(const QImage& pressed, const QImage& released, const QRect& area, int down)
{
    const double scale = double(brightness(pressed, area.translated(0, down))) / double(brightness(released, area));
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += std::llround(std::abs(qGray(pressed.pixel(x, y + down)) - scale * qGray(released.pixel(x, y))));
    return sum;
}

} // namespace

class PictureKeyTest : public QObject {
    Q_OBJECT

private:
    OpenWindow m_open;

    PictureKey* clearKey() const { return m_open.window->findChild<PictureKey*>(QStringLiteral("PctOnC")); }

    // Brings the focus to the clear key by the keyboard, from the key after it.
    bool focusByKeyboard()
    {
        m_open.window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_open.window.get()))
            return false;
        clearKey()->setFocus();
        QTest::keyClick(clearKey(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        return clearKey()->hasFocus();
    }

private Q_SLOTS:
    void init() { QVERIFY(m_open.open()); }
    void cleanup() { m_open.close(); }

    void aHeldKeyLooksPressedUntilItIsLetGo_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("held with the mouse") << true;
        QTest::newRow("held with the space bar") << false;
    }
    void aHeldKeyLooksPressedUntilItIsLetGo()
    {
        QFETCH(bool, byMouse);
        PictureKey* key = clearKey();
        if (!byMouse)
            QVERIFY(focusByKeyboard());
        const QImage released = grabbed(key);
        const QRect face = brightPixels(released);
        QVERIFY2(face.width() > released.width() / 2, qPrintable(QString::number(face.width())));
        QSignalSpy clicks(key, &QAbstractButton::clicked);

        if (byMouse)
            QTest::mousePress(key, Qt::LeftButton);
        else
            QTest::keyPress(key, Qt::Key_Space);
        QVERIFY(key->isDown());
        const QImage pressed = grabbed(key);
        // The same face darker, and a pixel lower: it matches the released one
        // shifted down far better than where it was.
        const QRect inside = face.adjusted(face.width() / 4, face.height() / 4, -face.width() / 4, -face.height() / 4);
        QVERIFY2(brightness(pressed, inside) * 10 < brightness(released, inside) * 9,
                 qPrintable(QStringLiteral("%1 against %2").arg(brightness(pressed, inside)).arg(brightness(released, inside))));
        const int ratio = int(std::lround(key->devicePixelRatioF()));
        const qint64 shifted = mismatch(pressed, released, inside, ratio);
        const qint64 inPlace = mismatch(pressed, released, inside, 0);
        QVERIFY2(shifted * 2 < inPlace, qPrintable(QStringLiteral("%1 shifted, %2 in place").arg(shifted).arg(inPlace)));

        if (byMouse)
            QTest::mouseRelease(key, Qt::LeftButton);
        else
            QTest::keyRelease(key, Qt::Key_Space);
        QVERIFY(!key->isDown());
        QCOMPARE(clicks.count(), 1);
        if (byMouse)
            QCOMPARE(grabbed(key), released);
    }

    void aKeyLeftWhileHeldLooksReleasedAndDoesNotAct()
    {
        PictureKey* key = clearKey();
        const QImage released = grabbed(key);
        QSignalSpy clicks(key, &QAbstractButton::clicked);
        const QPoint middle = key->rect().center();
        QTest::mousePress(key, Qt::LeftButton, {}, middle);
        QVERIFY(grabbed(key) != released);

        QMouseEvent away(QEvent::MouseMove, QPointF(key->width() + 20, middle.y()),
                         key->mapToGlobal(QPointF(key->width() + 20, middle.y())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(key, &away);
        QVERIFY(!key->isDown());
        QCOMPARE(grabbed(key), released);

        QMouseEvent back(QEvent::MouseMove, QPointF(middle), key->mapToGlobal(QPointF(middle)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(key, &back);
        QVERIFY(key->isDown());

        QApplication::sendEvent(key, &away);
        QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(key->width() + 20, middle.y()));
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(grabbed(key), released);
    }

    void theFocusRingGoesRoundTheFace()
    {
        PictureKey* key = clearKey();
        const QImage unfocused = grabbed(key);
        QVERIFY(focusByKeyboard());
        const QImage focused = grabbed(key);
        const QColor highlight = key->palette().color(QPalette::Highlight);

        // The face, a circle: its centre and radius from the picture as shown.
        const QRect face = brightPixels(unfocused);
        QVERIFY2(std::abs(face.width() - face.height()) <= 2, qPrintable(QStringLiteral("%1 x %2").arg(face.width()).arg(face.height())));
        const QPointF centre = QRectF(face).center();
        const qreal radius = (face.width() + face.height()) / 4.0;
        const qreal ratio = key->devicePixelRatioF();

        QRect ring;
        int nearHighlight = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) == unfocused.pixel(x, y))
                    continue;
                ring |= QRect(x, y, 1, 1);
                const qreal distance = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                QVERIFY2(std::abs(distance - radius) <= 2.5 * ratio,
                         qPrintable(QStringLiteral("(%1, %2) changed, %3 from the centre, the face's radius %4")
                                        .arg(x).arg(y).arg(distance).arg(radius)));
                if (ofHue(focused.pixelColor(x, y), highlight))
                    ++nearHighlight;
            }
        // All the way round, and not square: the ring's box is the face's.
        QVERIFY2(std::abs(ring.left() - face.left()) <= 2 * ratio && std::abs(ring.right() - face.right()) <= 2 * ratio
                     && std::abs(ring.top() - face.top()) <= 2 * ratio
                     && std::abs(ring.bottom() - face.bottom()) <= 2 * ratio,
                 qPrintable(QStringLiteral("ring %1,%2 %3x%4 around the face %5,%6 %7x%8")
                                .arg(ring.x()).arg(ring.y()).arg(ring.width()).arg(ring.height())
                                .arg(face.x()).arg(face.y()).arg(face.width()).arg(face.height())));
        QVERIFY2(nearHighlight > 2 * M_PI * radius, qPrintable(QString::number(nearHighlight)));
        // The corners of the key, where a square frame would be, stay black.
        for (const QPoint corner : {QPoint(1, 1), QPoint(focused.width() - 2, 1), QPoint(1, focused.height() - 2),
                                    QPoint(focused.width() - 2, focused.height() - 2)})
            QCOMPARE(focused.pixel(corner), unfocused.pixel(corner));

        // Held down, the ring goes down with the face.
        QTest::keyPress(key, Qt::Key_Space);
        const QImage pressed = grabbed(key);
        QTest::keyRelease(key, Qt::Key_Space);
        const QRect ringUp = pixelsOfHue(focused, highlight);
        const QRect ringDown = pixelsOfHue(pressed, highlight);
        QCOMPARE(ringDown.top(), ringUp.top() + int(std::lround(ratio)));
        QCOMPARE(ringDown.left(), ringUp.left());
    }
};

QTEST_MAIN(PictureKeyTest)
#include "picture_key_test.moc"
