#include "key_style.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Narrower than this a caption is no longer easy to read; it is then cut off
// rather than squeezed further.
constexpr int kNarrowestStretch = 60;

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// Each text role with the background it is drawn on.
constexpr std::array<std::pair<QPalette::ColorRole, QPalette::ColorRole>, 5> kTextOnBackground{{
    {QPalette::ToolTipText, QPalette::ToolTipBase},
    {QPalette::WindowText, QPalette::Window},
    {QPalette::Text, QPalette::Base},
    {QPalette::ButtonText, QPalette::Button},
    {QPalette::HighlightedText, QPalette::Highlight},
}};

} // namespace

double KeyStyle::contrast(const QColor& one, const QColor& other)
{
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QPalette KeyStyle::readable(QPalette palette)
{
    // Disabled text is meant to be faint.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto& [text, background] : kTextOnBackground) {
            const QColor back = palette.color(group, background);
            if (contrast(palette.color(group, text), back) >= kLeastContrast)
                continue;
            const QColor black(Qt::black);
            const QColor white(Qt::white);
            palette.setColor(group, text, contrast(black, back) >= contrast(white, back) ? black : white);
        }
    }
    return palette;
}

void KeyStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // The windows style gives a tooltip its theme's text colour here, which
    // under some themes is a light grey on the white the theme draws.
    const Qt::WindowType type = widget->windowType();
    if (type != Qt::ToolTip && type != Qt::Popup && type != Qt::Dialog)
        return;
    const QPalette palette = widget->palette();
    QPalette fixed = readable(palette);
    if (type == Qt::ToolTip) {
        // The theme draws the tooltip's background itself, near white; the
        // text must be readable on that too.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            if (contrast(fixed.color(group, QPalette::ToolTipText), Qt::white) < kLeastContrast &&
                contrast(fixed.color(group, QPalette::ToolTipBase), Qt::white) < kLeastContrast)
                fixed.setColor(group, QPalette::ToolTipText, Qt::black);
    }
    if (fixed != palette)
        widget->setPalette(fixed);
}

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
    // Text drawn antialiased from the glyphs' outlines: Wine's Tahoma has
    // bitmaps of 8 to 16 pixels, which at 125 and 150 % came out with strokes
    // missing.
    const auto fromOutlines = [](QFont font) {
        font.setStyleStrategy(
            QFont::StyleStrategy(font.styleStrategy() | QFont::PreferOutline | QFont::PreferAntialias));
        return font;
    };
    QApplication::setFont(fromOutlines(QApplication::font()));
    QToolTip::setFont(fromOutlines(QToolTip::font()));
}
