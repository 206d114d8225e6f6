#include "picture_key.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

PictureKey::PictureKey(const QString& picturePath, QWidget* parent)
    : QAbstractButton(parent), m_picture(picturePath)
{
}

QSize PictureKey::sizeHint() const
{
    const QPixmap& picture = m_picture.forRatio(devicePixelRatioF());
    return picture.isNull() ? QSize(16, 16) : picture.deviceIndependentSize().toSize();
}

void PictureKey::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.drawPixmap(0, 0, m_picture.forRatio(devicePixelRatioF()));

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
