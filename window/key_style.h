#pragma once

#include <QProxyStyle>

// The keys' style: the desktop's own push buttons, whose caption may use the
// whole width inside the frame. A caption wider than that, as "+<>-" is in
// many desktop fonts, is drawn narrowed to fit instead of being cut off; the
// font's family, size and weight stay the toolkit's. Tooltips, menus and
// boxes keep the desktop's colours where their text is readable on them.
class KeyStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Empty space kept on either side of a caption, in device-independent pixels.
    static constexpr int kCaptionMargin = 1;

    KeyStyle();

    // The font a caption is drawn in on a label area labelWidth pixels wide:
    // the button's own, narrowed where the caption would not fit.
    static QFont captionFont(const QFont& buttonFont, const QString& caption, int labelWidth);

    // The lowest contrast between a text and its background that tooltips,
    // menus and boxes show, as (lighter + 0.05) / (darker + 0.05) of their
    // relative luminances.
    static constexpr double kLeastContrast = 4.5;
    static double contrast(const QColor& one, const QColor& other);
    // The palette with each text that is not readable on its background
    // made black or white, whichever contrasts more.
    static QPalette readable(QPalette palette);

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// Makes the keys' style the application's; the other controls and the boxes
// look as they would without it.
void useKeyStyle();
