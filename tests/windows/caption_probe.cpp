// Checks under Wine that every key's caption and the tooltip come out whole:
// the ink each leaves against the same widget drawn again with its font
// asking for the glyphs' outlines, which no embedded bitmap can change.
//
//   caption_probe FAMILY    fails unless the program's text is in FAMILY

#include "display_label.h"
#include "frm_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QStyleOptionButton>
#include <QTextStream>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {

// How much of the outlines' ink, and of their width and height, a drawn text
// must have. Hinting moves some ink; a lost stroke takes far more.
constexpr double kLeastInk = 0.9;
constexpr double kLeastExtent = 0.8;

struct Ink {
    double amount = 0; // in fully inked pixels
    int width = 0;     // columns with a pixel at least a quarter inked
    int height = 0;    // rows the same
};

QColor mostCommon(const QImage& picture, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y)];
    return QColor(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                      return a.second < b.second;
                  })->first);
}

// Ink in AREA of a picture whose text is TEXT on the area's most common colour.
Ink inkOf(const QImage& picture, const QRect& area, const QColor& text)
{
    const QColor back = mostCommon(picture, area);
    const auto channels = [](const QColor& c) { return std::array<int, 3>{c.red(), c.green(), c.blue()}; };
    const auto from = channels(back);
    const auto to = channels(text);
    double span = 0;
    for (int i = 0; i < 3; ++i)
        span += std::abs(to[i] - from[i]);
    Ink ink;
    if (span == 0)
        return ink;
    std::vector<bool> rows(area.height());
    for (int x = area.left(); x <= area.right(); ++x) {
        bool inked = false;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto here = channels(QColor(picture.pixel(x, y)));
            double toward = 0;
            for (int i = 0; i < 3; ++i)
                toward += (here[i] - from[i]) * (to[i] > from[i] ? 1 : -1);
            const double share = std::clamp(toward / span, 0.0, 1.0);
            ink.amount += share;
            if (share >= 0.25) {
                inked = true;
                rows[y - area.top()] = true;
            }
        }
        ink.width += inked;
    }
    ink.height = int(std::count(rows.begin(), rows.end(), true));
    return ink;
}

// FONT drawn from its glyphs' outlines, never from bitmaps a font embeds.
QFont fromOutlines(QFont font)
{
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferAntialias));
    return font;
}

// WIDGET drawn again with its font asking for the glyphs' outlines.
QImage fromOutlines(QWidget& widget);

bool whole(const QString& what, const Ink& drawn, const Ink& outlines)
{
    // A pixel's row or column more or less is only where the text fell.
    const bool ok = drawn.amount >= kLeastInk * outlines.amount &&
                    drawn.width >= kLeastExtent * outlines.width - 1 &&
                    drawn.height >= kLeastExtent * outlines.height - 1;
    QTextStream(ok ? stdout : stderr) << (ok ? "whole: " : "broken: ") << what << ": ink " << qRound(drawn.amount)
                                      << " of " << qRound(outlines.amount) << ", width " << drawn.width << " of "
                                      << outlines.width << ", height " << drawn.height << " of " << outlines.height << '\n';
    return ok;
}

QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage fromOutlines(QWidget& widget)
{
    const QFont font = widget.font();
    widget.setFont(fromOutlines(font));
    QImage picture = grabbed(widget);
    widget.setFont(font);
    return picture;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: caption_probe FAMILY\n", stderr);
        return 2;
    }
    FrmMain window;
    window.show();
    QApplication::processEvents();
    // The font asked for may be a name Windows maps to another.
    const QString family = QFontInfo(QApplication::font()).family();
    if (family != arguments.at(1)) {
        QTextStream(stderr) << "the program's text is in " << family << ", not " << arguments.at(1) << '\n';
        return 1;
    }
    const qreal ratio = window.devicePixelRatioF();
    QTextStream(stdout) << family << " at " << ratio << " device pixels a pixel\n";
    bool ok = true;
    int keys = 0;
    for (QAbstractButton* key : window.findChildren<QAbstractButton*>()) {
        if (key->text().isEmpty() || !key->icon().isNull() || !key->isVisible())
            continue;
        ++keys;
        QStyleOptionButton option;
        option.initFrom(key);
        option.rect = key->rect();
        const QRect contents = key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key);
        const QImage picture = grabbed(*key);
        const QRect area(QPoint(std::ceil(contents.left() * ratio), std::ceil(contents.top() * ratio)),
                         QPoint(std::floor((contents.right() + 1) * ratio) - 1,
                                std::floor((contents.bottom() + 1) * ratio) - 1));
        const QColor text = key->palette().color(QPalette::ButtonText);
        ok &= whole(key->text(), inkOf(picture, area, text), inkOf(fromOutlines(*key), area, text));
    }
    if (keys == 0) {
        std::fputs("the window has no captioned keys\n", stderr);
        return 1;
    }

    const QString tip = QStringLiteral("0123456789 ABS SIN X!");
    QToolTip::showText(window.mapToGlobal(QPoint(10, 10)), tip, &window);
    QApplication::processEvents();
    QWidget* label = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowType() == Qt::ToolTip && top->isVisible())
            label = top;
    if (!label) {
        std::fputs("no tooltip came up\n", stderr);
        return 1;
    }
    const QImage picture = grabbed(*label);
    const QColor text = label->palette().color(QPalette::ToolTipText);
    // Inside the tooltip's frame.
    const int frame = std::ceil(2 * ratio);
    const QRect inside = picture.rect().adjusted(frame, frame, -frame, -frame);
    ok &= whole(QStringLiteral("tooltip"), inkOf(picture, inside, text), inkOf(fromOutlines(*label), inside, text));
    return ok ? 0 : 1;
}
