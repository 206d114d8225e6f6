#include "message_box.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>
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

// The widest the window's title is drawn: in the title-bar font, which window
// managers draw bold, or at the 14 pixels Qt's own title bar uses on Wayland.
int titleTextWidth(const QString& title)
{
    QFont barFont = QApplication::font("QMdiSubWindowTitleBar");
    barFont.setBold(true);
    QFont waylandBarFont;
    waylandBarFont.setPixelSize(14);
    return std::max(QFontMetrics(barFont).horizontalAdvance(title), QFontMetrics(waylandBarFont).horizontalAdvance(title));
}

// A message box whose icon is drawn for the screen it is on: the style's own
// where it has an image that large (a desktop icon theme), else a drawn one.
// QMessageBox itself takes the style's icon at whatever size it has, which is
// a 32-pixel bitmap blown up on a 2x screen. The box is also made wide enough
// for its title bar to show the whole title.
class SharpIconMessageBox : public QMessageBox {
public:
    SharpIconMessageBox(Icon sign, const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(sign, title, text, Ok, parent), m_sign(sign)
    {
    }

    QPixmap sharpIcon() const
    {
        const QIcon styleIcon = style()->standardIcon(standardPixmapOf(m_sign), nullptr, this);
        // The size Qt shows the style's icon at, so the box keeps its layout.
        const int metric = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        const int size = styleIcon.isNull() ? metric : styleIcon.actualSize(QSize(metric, metric)).width();
        const qreal ratio = devicePixelRatio();
        const QSize needed = QSize(size, size) * ratio;
        const QPixmap fromStyle = styleIcon.pixmap(QSize(size, size), ratio);
        if (fromStyle.width() >= needed.width() && fromStyle.height() >= needed.height())
            return fromStyle;
        return drawnSign(m_sign, size, ratio);
    }

    // The title's width and, beside it, three buttons (minimise, maximise,
    // close) each about as wide as the bar is high, and as much again on the
    // other side: for the window's icon, and for a title centred on the bar.
    int widthForTitle() const
    {
        QStyleOptionTitleBar option;
        option.initFrom(this);
        option.titleBarFlags = windowFlags();
        const int barHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
        return titleTextWidth(windowTitle()) + 7 * barHeight;
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Now the box knows its screen; QMessageBox drew its icon before that.
        setIconPixmap(sharpIcon());
        QMessageBox::showEvent(event);
        // QDialog has just centred the box on its window at its narrower width.
        if (fitTitle() && !event->spontaneous() && !testAttribute(Qt::WA_Moved)) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);
        }
    }

    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::StyleChange && isVisible())
            setIconPixmap(sharpIcon());
        fitTitle();
    }

    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest)
            fitTitle();
        return handled;
    }

private:
    // QMessageBox fixes its size to its text's on each show and layout, leaving
    // the title 50 pixels: too little for the buttons of most title bars.
    bool fitTitle()
    {
        const int wanted = widthForTitle();
        if (!isVisible() || width() >= wanted)
            return false;
        setFixedWidth(wanted);
        return true;
    }

    Icon m_sign; // setIconPixmap() sets icon() to NoIcon
};

} // namespace

std::unique_ptr<QMessageBox> createMessageBox(const BoxMessage& message, QWidget* parent)
{
    const QMessageBox::Icon icon =
        message.kind == BoxMessage::Kind::Notice ? QMessageBox::Critical : QMessageBox::Warning;
    auto box = std::make_unique<SharpIconMessageBox>(icon, message.title, message.text, parent);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}
