#include "key_style.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include <cmath>

namespace {

// Narrower than this a caption is no longer easy to read; it is then cut off
// rather than squeezed further.
constexpr int kNarrowestStretch = 60;

} // namespace

// The desktop's own style underneath, as Qt would pick it for the application.
KeyStyle::KeyStyle() = default;

QFont KeyStyle::captionFont(const QFont& buttonFont, const QString& caption, int labelWidth)
{
    const qreal room = labelWidth - 2 * kCaptionMargin;
    const qreal natural = QFontMetricsF(buttonFont).horizontalAdvance(caption);
    if (natural <= room || natural <= 0)
        return buttonFont;

    QFont narrowed = buttonFont;
    int stretch = std::max(kNarrowestStretch, int(std::floor(100 * room / natural)));
    for (;;) {
        narrowed.setStretch(stretch);
        if (stretch <= kNarrowestStretch || QFontMetricsF(narrowed).horizontalAdvance(caption) <= room)
            return narrowed;
        --stretch;
    }
}

QRect KeyStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_PushButtonContents) {
        // The caption may come up to the frame; the keys are too small for more.
        const int frame = pixelMetric(PM_DefaultFrameWidth, option, widget);
        rect.setLeft(option->rect.left() + frame);
        rect.setRight(option->rect.right() - frame);
    }
    return rect;
}

void KeyStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButtonLabel || !button || !button->icon.isNull() || !widget) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setFont(captionFont(widget->font(), button->text, button->rect.width()));
    // A painter starts in the application's direction; a caption reads in its key's.
    painter->setLayoutDirection(button->direction);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
}

void useKeyStyle()
{
    // The application's style, set before the keys exist: a style of their own
    // would have each key polished twice, the dearest part of the window's start.
    if (!qobject_cast<KeyStyle*>(QApplication::style()))
        QApplication::setStyle(new KeyStyle);
}
