#include "picture_key.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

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

    // Like the push buttons: a frame in the highlight colour once the keyboard
    // has moved the focus. The style's own focus rectangle is too faint to see
    // on the dark face.
    QStyleOption option;
    option.initFrom(this);
    if (option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_KeyboardFocusChange)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}
