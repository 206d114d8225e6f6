/*
 * Paints a picture, chosen for the screen's pixel ratio, inside a thin frame.
 */
#include "picture_box.h"

#include <QPainter>

PictureBox::PictureBox(const QString& picturePath, QWidget* parent)
    : QFrame(parent), m_picture(picturePath)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect inner = contentsRect();
    painter.setClipRect(inner);
    painter.drawPixmap(inner.topLeft(), m_picture.forRatio(devicePixelRatioF()));
    // The frame lies outside the inner area, so the clip would hide it.
    painter.setClipping(false);
    drawFrame(&painter);
}
