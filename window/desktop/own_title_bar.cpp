#include "own_title_bar.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// As tall as Qt's own, so the window takes the room it took before.
constexpr int kHeight = 30;
constexpr int kCloseBoxSize = 18;
constexpr int kCloseBoxMargin = 6;

class OwnTitleBar : public QWidget {
public:
    explicit OwnTitleBar(QWidget& window) : QWidget(&window), m_window(window)
    {
        setObjectName(QStringLiteral("calvora_title_bar"));
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, window.width(), kHeight);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(0, 0, m_window.width(), kHeight);
            raise();
            break;
        case QEvent::ActivationChange:
        case QEvent::WindowTitleChange:
            update();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        const bool active = m_window.isActiveWindow();
        QPainter painter(this);
        painter.fillRect(rect(), active ? QColor(0xd8, 0xd8, 0xd4) : QColor(0xee, 0xee, 0xec));
        painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xa8, 0xa8, 0xa4));
        const QColor ink = active ? QColor(0x20, 0x20, 0x20) : QColor(0x9a, 0x9a, 0x98);

        QFont font = painter.font();
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(ink);
        const QRect title(kCloseBoxMargin + 4, 0, closeBox().left() - 2 * kCloseBoxMargin - 4, height());
        painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(m_window.windowTitle(), Qt::ElideRight, title.width()));

        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ink, 2.0));
        const QRectF cross = QRectF(closeBox()).adjusted(5.0, 5.0, -5.0, -5.0);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_closePressed = closeBox().contains(event->position().toPoint());
        if (!m_closePressed && m_window.windowHandle())
            m_window.windowHandle()->startSystemMove();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // As any close box: only a press and release both on it closes.
        if (event->button() == Qt::LeftButton && std::exchange(m_closePressed, false) &&
            closeBox().contains(event->position().toPoint()))
            m_window.close();
    }

private:
    QRect closeBox() const
    {
        return {width() - kCloseBoxMargin - kCloseBoxSize, (kHeight - kCloseBoxSize) / 2, kCloseBoxSize,
                kCloseBoxSize};
    }

    QWidget& m_window;
    bool m_closePressed = false;
};

} // namespace

void useOwnTitleBar(QWidget& window)
{
    // The flag goes through a new parent, which takes quitting on close away
    // from a tool window.
    const bool quitsOnClose = window.testAttribute(Qt::WA_QuitOnClose);
    // Without the title and close hints, which would keep Qt's frame.
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    window.setAttribute(Qt::WA_QuitOnClose, quitsOnClose);
    if (window.layout()) {
        // A box: its layout makes room below the bar, and sizes the box with it.
        QMargins margins = window.contentsMargins();
        margins.setTop(margins.top() + kHeight);
        window.setContentsMargins(margins);
    } else {
        // The calculator: its controls have their places; all of them move down.
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->pos() + QPoint(0, kHeight));
        if (window.minimumSize() == window.maximumSize())
            window.setFixedSize(window.width(), window.height() + kHeight);
        else
            window.resize(window.width(), window.height() + kHeight);
    }
    new OwnTitleBar(window);
}
