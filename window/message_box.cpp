#include "message_box.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

namespace {

QStyle::StandardPixmap standardPixmapOf(QMessageBox::Icon icon)
{
    return icon == QMessageBox::Critical ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning;
}

// The critical and warning signs drawn as shapes, for a style whose own icon
// has no image as large as the screen needs: a white cross on a red disc, a
// black "!" on a yellow triangle.
QPixmap drawnSign(QMessageBox::Icon icon, int size, qreal devicePixelRatio)
{
    const int devicePixels = int(std::ceil(size * devicePixelRatio));
    QPixmap pixmap(devicePixels, devicePixels);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    if (icon == QMessageBox::Critical) {
        painter.setPen(QPen(QColor(120, 0, 0), s / 32));
        painter.setBrush(QColor(210, 30, 30));
        painter.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
        painter.setPen(QPen(Qt::white, s * 0.12, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
        painter.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
    } else {
        QPainterPath triangle;
        triangle.moveTo(s * 0.5, s * 0.06);
        triangle.lineTo(s * 0.96, s * 0.9);
        triangle.lineTo(s * 0.04, s * 0.9);
        triangle.closeSubpath();
        painter.setPen(QPen(QColor(130, 100, 0), s / 32, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(250, 200, 30));
        painter.drawPath(triangle);
        painter.setPen(QPen(Qt::black, s * 0.1, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(s * 0.5, s * 0.36), QPointF(s * 0.5, s * 0.6));
        painter.drawPoint(QPointF(s * 0.5, s * 0.76));
    }
    return pixmap;
}

// A message box whose icon is drawn for the screen it is on: the style's own
// where it has an image that large (a desktop icon theme), else a drawn one.
// QMessageBox itself takes the style's icon at whatever size it has, which is
// a 32-pixel bitmap blown up on a 2x screen.
class SharpIconMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    QPixmap sharpIcon() const
    {
        const QIcon styleIcon = style()->standardIcon(standardPixmapOf(icon()), nullptr, this);
        // The size Qt shows the style's icon at, so the box keeps its layout.
        const int metric = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        const int size = styleIcon.isNull() ? metric : styleIcon.actualSize(QSize(metric, metric)).width();
        const qreal ratio = devicePixelRatio();
        const QSize needed = QSize(size, size) * ratio;
        const QPixmap fromStyle = styleIcon.pixmap(QSize(size, size), ratio);
        if (fromStyle.width() >= needed.width() && fromStyle.height() >= needed.height())
            return fromStyle;
        return drawnSign(icon(), size, ratio);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Now the box knows its screen; QMessageBox set its icon before that.
        showSharpIcon();
        QMessageBox::showEvent(event);
    }

    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::StyleChange)
            showSharpIcon();
    }

private:
    void showSharpIcon()
    {
        if (icon() != Critical && icon() != Warning)
            return;
        // Setting the label's picture, not setIconPixmap(), which would forget icon().
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            label->setPixmap(sharpIcon());
    }
};

} // namespace

std::unique_ptr<QMessageBox> createMessageBox(const BoxMessage& message, QWidget* parent)
{
    const QMessageBox::Icon icon =
        message.kind == BoxMessage::Kind::Notice ? QMessageBox::Critical : QMessageBox::Warning;
    auto box = std::make_unique<SharpIconMessageBox>(icon, message.title, message.text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void execMessageBox(const BoxMessage& message, QWidget* parent)
{
    createMessageBox(message, parent)->exec();
}
