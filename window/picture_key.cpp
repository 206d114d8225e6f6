#include "picture_key.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// The black around the face is darker than this in every channel, the JPEG's
// noise included; the face's gold ring is far brighter.
constexpr int kSurround = 64;

QRectF brightArea(const QPixmap& picture)
{
    const QImage image = picture.toImage();
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > kSurround)
                area |= QRect(x, y, 1, 1);
        }
    const qreal ratio = picture.devicePixelRatio();
    return QRectF(area.x() / ratio, area.y() / ratio, area.width() / ratio, area.height() / ratio);
}

} // namespace

PictureKey::PictureKey(const QString& picturePath, QWidget* parent)
    : QAbstractButton(parent), m_picture(picturePath)
{
}

QSize PictureKey::sizeHint() const
{
    const QPixmap& shown = picture();
    return shown.isNull() ? QSize(16, 16) : shown.deviceIndependentSize().toSize();
}

const QPixmap& PictureKey::picture() const
{
    return m_picture.forRatio(devicePixelRatioF());
}

QRectF PictureKey::face() const
{
    // Found only once a press or the focus needs it, not for the first paint.
    const QPixmap& shown = picture();
    if (m_faceOf != shown.cacheKey()) {
        m_face = brightArea(shown);
        m_faceOf = shown.cacheKey();
    }
    return m_face.isEmpty() ? QRectF(rect()) : m_face;
}

void PictureKey::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    const QPixmap& shown = picture();
    painter.drawPixmap(0, 0, shown);
    if (isDown()) {
        // Over the picture as it was, so that its black top row stays.
        painter.drawPixmap(0, 1, shown);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 72));
        painter.drawEllipse(face().translated(0, 1));
    }

    // Like the push buttons: a ring in the highlight colour once the keyboard
    // has moved the focus. The style's own focus rectangle is too faint to see
    // on the dark face, and square around a round key.
    QStyleOption option;
    option.initFrom(this);
    if (option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_KeyboardFocusChange)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(face().translated(0, isDown() ? 1 : 0));
    }
}
