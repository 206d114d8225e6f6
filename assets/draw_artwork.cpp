// Draws Calvora's pictures: the calculator face behind the window, its clear
// key on its own, and the program's icon at every size it ships and as SVG.
//
//     draw_artwork OUTPUT_FOLDER
//
// Everything is drawn with QPainter from fixed numbers, no randomness and no
// clock, so running it twice on the same machine gives the same bytes.
// All face coordinates below are pixels of the 1x picture (274 x 500); the
// 2x picture is the same drawing under a scale of two.

#include "face_layout.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRadialGradient>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFaceWidth = 274;
constexpr int kFaceHeight = 500;
constexpr int kJpegQuality = 95;

// Where the window puts its widgets over the face (1x pixels).
using face::kDisplayGlass;
using face::kClearKeyCut;

// The parts of the face.
constexpr QRectF kCase = face::kVisible;
constexpr qreal kCaseRadius = 18.0;
using face::kTopPlate;
constexpr qreal kTopPlateRadius = 13.0;
using face::kBezel;
using face::kClearKeyCentre;
constexpr qreal kClearKeyRadius = 18.5;   // the cap
constexpr qreal kClearRingInner = 19.5;   // dark gap between cap and ring
using face::kClearRingOuter;
constexpr QRectF kSolarCell{34.0, 167.0, 128.0, 27.0};
using face::kKeyPanel;
constexpr qreal kNameBaseline = 47.0;
constexpr qreal kTaglineBaseline = 66.0;
using face::kMakerBaseline;

const QColor kOutside{16, 16, 17};
const QColor kYellow{228, 190, 72};
const QColor kDisplayColour{0, 64, 64};

QString gSans = QStringLiteral("DejaVu Sans");
QString gSansCondensed = QStringLiteral("DejaVu Sans");

// Prefer the font files themselves over whatever the font configuration
// picks, so the lettering is the same wherever the pictures are redrawn.
QString loadFont(const QString &file, const QString &fallback)
{
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0) {
        std::fprintf(stderr, "draw_artwork: %s not found, using the family %s\n",
                     qPrintable(file), qPrintable(fallback));
        return fallback;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.first();
}

QFont letteringFont(const QString &family, qreal pixelSize, bool bold, qreal spacing)
{
    QFont font(family);
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    if (spacing != 0.0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// The outline of a line of text whose ink is centred on centreX, sitting on
// the given baseline.
QPainterPath centredText(const QString &text, const QFont &font, qreal centreX, qreal baseline)
{
    QPainterPath path;
    path.addText(0.0, 0.0, font, text);
    const QRectF ink = path.boundingRect();
    path.translate(centreX - ink.center().x(), baseline);
    return path;
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QRectF circle(QPointF centre, qreal radius)
{
    return {centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius};
}

void drawCase(QPainter &p)
{
    // A faint shadow just inside the outline, then the grey shell.
    const QPainterPath shell = roundedRect(kCase, kCaseRadius);
    QLinearGradient grey(kCase.topLeft(), kCase.bottomLeft());
    grey.setColorAt(0.0, QColor(82, 85, 90));
    grey.setColorAt(0.5, QColor(76, 79, 84));
    grey.setColorAt(1.0, QColor(64, 66, 71));
    p.fillPath(shell, grey);

    // The moulded rim: light along the top and left, dark along the bottom.
    QLinearGradient rim(kCase.topLeft(), kCase.bottomRight());
    rim.setColorAt(0.0, QColor(150, 153, 158, 170));
    rim.setColorAt(0.45, QColor(110, 113, 118, 60));
    rim.setColorAt(1.0, QColor(20, 20, 22, 170));
    p.setPen(QPen(QBrush(rim), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kCase.adjusted(0.5, 0.5, -0.5, -0.5), kCaseRadius - 0.5, kCaseRadius - 0.5);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
    p.drawRoundedRect(kCase.adjusted(1.5, 1.5, -1.5, -1.5), kCaseRadius - 1.5, kCaseRadius - 1.5);
}

void drawTopPlate(QPainter &p)
{
    const QPainterPath plate = roundedRect(kTopPlate, kTopPlateRadius);
    QLinearGradient black(kTopPlate.topLeft(), kTopPlate.bottomLeft());
    black.setColorAt(0.0, QColor(30, 30, 32));
    black.setColorAt(0.35, QColor(16, 16, 17));
    black.setColorAt(1.0, QColor(10, 10, 11));
    p.fillPath(plate, black);

    // A soft sheen across the upper half, as on a glossy printed panel.
    QLinearGradient sheen(QPointF(0.0, kTopPlate.top()), QPointF(0.0, kTopPlate.top() + 70.0));
    sheen.setColorAt(0.0, QColor(255, 255, 255, 16));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillPath(plate, sheen);

    // The plate sits a touch below the shell: dark edge above, light below.
    QLinearGradient edge(kTopPlate.topLeft(), kTopPlate.bottomLeft());
    edge.setColorAt(0.0, QColor(0, 0, 0, 200));
    edge.setColorAt(0.8, QColor(40, 40, 42, 160));
    edge.setColorAt(1.0, QColor(130, 133, 138, 200));
    p.setPen(QPen(QBrush(edge), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kTopPlate.adjusted(0.5, 0.5, -0.5, -0.5), kTopPlateRadius - 0.5,
                      kTopPlateRadius - 0.5);
}

void drawLettering(QPainter &p)
{
    const qreal centreX = kCase.center().x();

    const QFont nameFont = letteringFont(gSans, 21.0, true, 5.0);
    const QPainterPath name = centredText(QStringLiteral("CALVORA"), nameFont, centreX, kNameBaseline);
    const QRectF nameInk = name.boundingRect();
    QLinearGradient silver(QPointF(0.0, nameInk.top()), QPointF(0.0, nameInk.bottom()));
    silver.setColorAt(0.0, QColor(236, 238, 241));
    silver.setColorAt(0.55, QColor(196, 199, 204));
    silver.setColorAt(1.0, QColor(150, 154, 160));
    p.fillPath(name.translated(0.0, 1.0), QColor(0, 0, 0, 180));
    p.fillPath(name, silver);

    const QFont taglineFont = letteringFont(gSansCondensed, 8.0, true, 1.6);
    const QPainterPath tagline =
        centredText(QStringLiteral("SCIENTIFIC CALCULATOR"), taglineFont, centreX, kTaglineBaseline);
    p.fillPath(tagline, kYellow);

    // Two fine yellow rules either side of the tagline.
    const QRectF tagInk = tagline.boundingRect();
    const qreal ruleY = std::floor(tagInk.center().y()) + 0.5;  // on a whole pixel row
    QColor rule = kYellow;
    rule.setAlpha(150);
    const qreal gap = 7.0;
    p.fillRect(QRectF(kBezel.left() + 2.0, ruleY - 0.5, tagInk.left() - gap - kBezel.left() - 2.0, 1.0), rule);
    p.fillRect(QRectF(tagInk.right() + gap, ruleY - 0.5, kBezel.right() - 2.0 - tagInk.right() - gap, 1.0),
               rule);
}

void drawDisplayWindow(QPainter &p)
{
    // Shadow under the bezel, on the black plate.
    p.fillPath(roundedRect(kBezel.adjusted(-1.0, 0.0, 1.0, 2.0), 6.0), QColor(0, 0, 0, 150));

    // The grey-green bezel.
    const QPainterPath bezel = roundedRect(kBezel, 5.0);
    QLinearGradient green(kBezel.topLeft(), kBezel.bottomLeft());
    green.setColorAt(0.0, QColor(142, 160, 130));
    green.setColorAt(0.5, QColor(122, 141, 111));
    green.setColorAt(1.0, QColor(104, 121, 94));
    p.fillPath(bezel, green);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(172, 188, 160, 200), 1.0));
    p.drawLine(QPointF(kBezel.left() + 5.0, kBezel.top() + 0.5), QPointF(kBezel.right() - 5.0, kBezel.top() + 0.5));
    p.setPen(QPen(QColor(40, 50, 36, 200), 1.0));
    p.drawRoundedRect(kBezel.adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);

    // The glass sits in a groove a few pixels inside the bezel.
    const QRectF groove = QRectF(kDisplayGlass).adjusted(-3.0, -3.0, 3.0, 3.0);
    QLinearGradient grooveShade(groove.topLeft(), groove.bottomLeft());
    grooveShade.setColorAt(0.0, QColor(70, 84, 62));
    grooveShade.setColorAt(1.0, QColor(150, 168, 138));
    p.fillPath(roundedRect(groove, 2.0), grooveShade);

    // The glass itself: a dark rim one pixel round, and the display colour
    // where the window's label will sit.
    const QRectF glass = QRectF(kDisplayGlass).adjusted(-1.0, -1.0, 1.0, 1.0);
    p.fillRect(glass, QColor(8, 26, 26));
    p.fillRect(QRectF(kDisplayGlass), kDisplayColour);
}

void drawSolarCell(QPainter &p)
{
    const QRectF frame = kSolarCell;
    p.fillPath(roundedRect(frame.adjusted(-1.0, -1.0, 1.0, 1.0), 2.5), QColor(58, 58, 60));
    p.fillPath(roundedRect(frame, 2.0), QColor(6, 6, 7));

    const int cells = 4;
    const qreal inset = 2.0;
    const qreal gap = 1.0;
    const QRectF inner = frame.adjusted(inset, inset, -inset, -inset);
    const qreal width = (inner.width() - gap * (cells - 1)) / cells;
    for (int i = 0; i < cells; ++i) {
        const QRectF cell(inner.left() + i * (width + gap), inner.top(), width, inner.height());
        QLinearGradient glass(cell.topLeft(), cell.bottomRight());
        glass.setColorAt(0.0, QColor(74, 52, 50));
        glass.setColorAt(0.5, QColor(50, 34, 36));
        glass.setColorAt(1.0, QColor(36, 25, 28));
        p.fillRect(cell, glass);
        // Fine horizontal traces across each cell.
        for (int t = 1; t < 4; ++t) {
            const qreal y = cell.top() + t * cell.height() / 4.0;
            p.fillRect(QRectF(cell.left(), y - 0.25, cell.width(), 0.5), QColor(110, 86, 80, 60));
        }
    }
    // A reflection along the top of the glass.
    QLinearGradient shine(inner.topLeft(), QPointF(inner.left(), inner.top() + inner.height() * 0.5));
    shine.setColorAt(0.0, QColor(255, 255, 255, 28));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(inner, shine);
}

void drawClearKey(QPainter &p)
{
    const QPointF c = kClearKeyCentre;

    // Shadow of the whole key on the plate.
    QRadialGradient shadow(c + QPointF(0.0, 1.5), kClearRingOuter + 1.0);
    shadow.setColorAt(0.85, QColor(0, 0, 0, 160));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(circle(c + QPointF(0.0, 1.5), kClearRingOuter + 1.0));

    // The yellow ring, lit from above.
    QLinearGradient ring(QPointF(0.0, c.y() - kClearRingOuter), QPointF(0.0, c.y() + kClearRingOuter));
    ring.setColorAt(0.0, QColor(246, 214, 104));
    ring.setColorAt(0.5, QColor(226, 186, 66));
    ring.setColorAt(1.0, QColor(172, 136, 38));
    p.setBrush(ring);
    p.drawEllipse(circle(c, kClearRingOuter));

    // The well the cap moves in.
    p.setBrush(QColor(14, 14, 15));
    p.drawEllipse(circle(c, kClearRingInner));

    // The cap: a dome lit from the upper left.
    QRadialGradient dome(c + QPointF(-5.0, -7.0), kClearKeyRadius * 1.6, c + QPointF(-5.0, -7.0));
    dome.setColorAt(0.0, QColor(124, 127, 133));
    dome.setColorAt(0.45, QColor(82, 85, 90));
    dome.setColorAt(1.0, QColor(44, 46, 50));
    p.setBrush(dome);
    p.drawEllipse(circle(c, kClearKeyRadius));

    // A crisp highlight on the upper edge and a darker lower edge.
    p.setBrush(Qt::NoBrush);
    QLinearGradient lip(QPointF(0.0, c.y() - kClearKeyRadius), QPointF(0.0, c.y() + kClearKeyRadius));
    lip.setColorAt(0.0, QColor(190, 193, 198, 200));
    lip.setColorAt(0.5, QColor(120, 123, 128, 40));
    lip.setColorAt(1.0, QColor(10, 10, 12, 160));
    p.setPen(QPen(QBrush(lip), 1.0));
    p.drawEllipse(circle(c, kClearKeyRadius - 0.5));

    // The legend.
    const QFont legendFont = letteringFont(gSansCondensed, 9.0, true, 0.3);
    const QPainterPath legend = centredText(QStringLiteral("ON/C"), legendFont, c.x(), 0.0);
    const QRectF ink = legend.boundingRect();
    const QPainterPath placed = legend.translated(0.0, c.y() - ink.center().y());
    p.fillPath(placed.translated(0.0, 0.75), QColor(0, 0, 0, 150));
    p.fillPath(placed, QColor(240, 240, 236));
}

void drawKeyPanel(QPainter &p)
{
    // A shallow recess the window's buttons sit in; no keys are printed here.
    const QRectF panel = kKeyPanel;
    QLinearGradient fill(panel.topLeft(), panel.bottomLeft());
    fill.setColorAt(0.0, QColor(70, 73, 78));
    fill.setColorAt(1.0, QColor(66, 68, 73));
    p.fillPath(roundedRect(panel, 7.0), fill);

    QLinearGradient edge(panel.topLeft(), panel.bottomRight());
    edge.setColorAt(0.0, QColor(34, 35, 38, 220));
    edge.setColorAt(0.5, QColor(60, 62, 66, 120));
    edge.setColorAt(1.0, QColor(122, 125, 130, 200));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(edge), 1.0));
    p.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);
}

void drawMaker(QPainter &p)
{
    const QFont font = letteringFont(gSans, face::kMakerPixelSize, true, 3.5);
    const QPainterPath word = centredText(QStringLiteral("TOVIK"), font, kCase.center().x(), kMakerBaseline);
    p.fillPath(word.translated(0.0, 0.75), QColor(0, 0, 0, 140));
    p.fillPath(word, kYellow);
}

QImage drawFace(int scale)
{
    QImage image(kFaceWidth * scale, kFaceHeight * scale, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780 * scale);
    image.setDotsPerMeterY(3780 * scale);
    image.fill(kOutside);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.scale(scale, scale);

    drawCase(p);
    drawTopPlate(p);
    drawLettering(p);
    drawDisplayWindow(p);
    drawSolarCell(p);
    drawClearKey(p);
    drawKeyPanel(p);
    drawMaker(p);
    p.end();
    return image;
}

// The icon: a generic picture of an application window. Each size is laid
// out on its own pixel grid so the frame and title bar stay sharp; the
// scalable icon is the largest layout written as SVG.
struct IconShadow {
    QRectF rect;
    qreal radius;
};

struct IconButton {
    QRect rect;
    QColor colour;
};

struct IconLayout {
    int size = 0;
    QRect window;             // the frame's outer edge
    qreal radius = 0.0;       // its corners; 0 for square ones
    QRect inside;             // within the frame: title bar and client area
    qreal insideRadius = 0.0;
    QRect bar;                // the title bar
    bool flatBar = false;     // one colour instead of a gradient
    QRect client;
    QRect separator;          // between title bar and client area; may be empty
    std::vector<IconShadow> shadows;  // painted first, outermost first
    std::vector<IconButton> buttons;
    bool roundButtons = false;
    std::vector<QRect> lines;  // faint content in the client area
};

const QColor kIconShadow{0, 0, 0, 22};
const QColor kIconFrame{44, 56, 78};
const QColor kIconFlatBar{62, 118, 196};
const QColor kIconBarTop{88, 142, 214};
const QColor kIconBarBottom{44, 98, 176};
const QColor kIconClient{246, 247, 249};
const QColor kIconSeparator{30, 60, 110};
const QColor kIconClose{236, 112, 96};
const QColor kIconButton{226, 234, 246};
const QColor kIconLine{198, 204, 214};

IconLayout iconLayout(int size)
{
    IconLayout icon;
    icon.size = size;
    const int unit = size / 16;  // every shipped size is a multiple of 16
    icon.window = QRect(unit, 2 * unit, size - 2 * unit, size - 4 * unit);
    const int frame = size >= 128 ? 3 : size >= 64 ? 2 : 1;
    const int title = size == 16 ? 3 : size == 32 ? 6 : qRound(size * 0.14);
    icon.radius = size == 16 ? 0.0 : size == 32 ? 1.5 : size * 0.045;

    // A soft drop shadow under the larger sizes.
    if (size >= 48) {
        const int layers = size / 16;
        for (int i = layers; i >= 1; --i) {
            const QRectF s =
                QRectF(icon.window).adjusted(-i * 0.5, 0.0, i * 0.5, i * 0.75).translated(0.0, unit * 0.5);
            icon.shadows.push_back({s, icon.radius + i * 0.5});
        }
    }

    icon.inside = icon.window.adjusted(frame, frame, -frame, -frame);
    icon.insideRadius = qMax<qreal>(0.0, icon.radius - frame);
    icon.bar = QRect(icon.inside.left(), icon.inside.top(), icon.inside.width(), title);
    // Three rows are too few for a gradient; it would only look striped.
    icon.flatBar = size == 16;
    icon.client = QRect(icon.inside.left(), icon.bar.bottom() + 1, icon.inside.width(),
                        icon.inside.bottom() - icon.bar.bottom());
    if (size >= 32)
        icon.separator = QRect(icon.client.left(), icon.client.top(), icon.client.width(), qMax(1, frame / 2));

    // Buttons at the right of the title bar.
    if (size >= 32) {
        const int box = size == 32 ? 2 : qMax(3, qRound(title * 0.45));
        const int spacing = size == 32 ? 1 : qMax(2, box / 2);
        const int top = icon.bar.top() + (title - box) / 2;
        int right = icon.bar.right() - (size == 32 ? 1 : spacing);
        for (int i = 0; i < 3; ++i) {
            icon.buttons.push_back({QRect(right - box + 1, top, box, box), i == 0 ? kIconClose : kIconButton});
            right -= box + spacing;
        }
        icon.roundButtons = size >= 64;
    }

    // A few faint lines of content in the larger client areas.
    if (size >= 48) {
        const int step = qMax(3, size / 12);
        const int thickness = qMax(1, size / 48);
        const int left = icon.client.left() + step;
        const int width = icon.client.width() - 2 * step;
        const int lengths[] = {100, 78, 92, 60};
        int y = icon.client.top() + step;
        for (int length : lengths) {
            if (y + thickness > icon.client.bottom() - step / 2)
                break;
            icon.lines.push_back(QRect(left, y, width * length / 100, thickness));
            y += step;
        }
    }
    return icon;
}

QImage drawIcon(const IconLayout &icon)
{
    QImage image(icon.size, icon.size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, icon.radius > 0.0);

    for (const IconShadow &shadow : icon.shadows)
        p.fillPath(roundedRect(shadow.rect, shadow.radius), kIconShadow);

    if (icon.radius > 0.0)
        p.fillPath(roundedRect(QRectF(icon.window), icon.radius), kIconFrame);
    else
        p.fillRect(icon.window, kIconFrame);

    p.save();
    if (icon.radius > 0.0)
        p.setClipPath(roundedRect(QRectF(icon.inside), icon.insideRadius));
    if (icon.flatBar) {
        p.fillRect(icon.bar, kIconFlatBar);
    } else {
        QLinearGradient blue(QPointF(0.0, icon.bar.top()), QPointF(0.0, icon.bar.bottom() + 1));
        blue.setColorAt(0.0, kIconBarTop);
        blue.setColorAt(1.0, kIconBarBottom);
        p.fillRect(icon.bar, blue);
    }
    p.fillRect(icon.client, kIconClient);
    if (!icon.separator.isEmpty())
        p.fillRect(icon.separator, kIconSeparator);
    p.restore();

    for (const IconButton &button : icon.buttons) {
        if (icon.roundButtons) {
            p.setPen(Qt::NoPen);
            p.setBrush(button.colour);
            p.drawEllipse(QRectF(button.rect));
        } else {
            p.fillRect(button.rect, button.colour);
        }
    }
    for (const QRect &line : icon.lines)
        p.fillRect(line, kIconLine);
    p.end();
    return image;
}

// Numbers in SVG text: C locale, no exponent, no trailing zeros.
QString svgNumber(qreal value)
{
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString svgColour(const QColor &colour)
{
    QString text = QStringLiteral("fill=\"%1\"").arg(colour.name(QColor::HexRgb));
    if (colour.alpha() != 255)
        text += QStringLiteral(" fill-opacity=\"%1\"").arg(svgNumber(colour.alphaF()));
    return text;
}

QString svgRect(const QRectF &rect, qreal radius, const QString &paint)
{
    QString text = QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                       .arg(svgNumber(rect.x()), svgNumber(rect.y()), svgNumber(rect.width()),
                            svgNumber(rect.height()));
    if (radius > 0.0)
        text += QStringLiteral(" rx=\"%1\"").arg(svgNumber(radius));
    if (!paint.isEmpty())
        text += QLatin1Char(' ') + paint;
    return text + QStringLiteral("/>\n");
}

// The same picture as drawIcon, in the same order, as SVG.
QByteArray iconSvg(const IconLayout &icon)
{
    const QString size = svgNumber(icon.size);
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(size);
    svg += QStringLiteral("<defs>\n");
    svg += QStringLiteral("<linearGradient id=\"bar\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%1\" "
                          "x2=\"0\" y2=\"%2\">\n")
               .arg(svgNumber(icon.bar.top()), svgNumber(icon.bar.bottom() + 1));
    svg += QStringLiteral("<stop offset=\"0\" stop-color=\"%1\"/>\n").arg(kIconBarTop.name());
    svg += QStringLiteral("<stop offset=\"1\" stop-color=\"%1\"/>\n").arg(kIconBarBottom.name());
    svg += QStringLiteral("</linearGradient>\n");
    svg += QStringLiteral("<clipPath id=\"inside\">\n") +
           svgRect(QRectF(icon.inside), icon.insideRadius, QString()) +
           QStringLiteral("</clipPath>\n");
    svg += QStringLiteral("</defs>\n");

    for (const IconShadow &shadow : icon.shadows)
        svg += svgRect(shadow.rect, shadow.radius, svgColour(kIconShadow));
    svg += svgRect(QRectF(icon.window), icon.radius, svgColour(kIconFrame));
    svg += QStringLiteral("<g clip-path=\"url(#inside)\">\n");
    svg += svgRect(QRectF(icon.bar), 0.0,
                   icon.flatBar ? svgColour(kIconFlatBar) : QStringLiteral("fill=\"url(#bar)\""));
    svg += svgRect(QRectF(icon.client), 0.0, svgColour(kIconClient));
    if (!icon.separator.isEmpty())
        svg += svgRect(QRectF(icon.separator), 0.0, svgColour(kIconSeparator));
    svg += QStringLiteral("</g>\n");
    for (const IconButton &button : icon.buttons) {
        if (icon.roundButtons) {
            const QRectF r(button.rect);
            svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" %4/>\n")
                       .arg(svgNumber(r.center().x()), svgNumber(r.center().y()), svgNumber(r.width() / 2.0),
                            svgColour(button.colour));
        } else {
            svg += svgRect(QRectF(button.rect), 0.0, svgColour(button.colour));
        }
    }
    for (const QRect &line : icon.lines)
        svg += svgRect(QRectF(line), 0.0, svgColour(kIconLine));
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

bool save(const QImage &image, const QDir &folder, const QString &name, const char *format, int quality)
{
    const QString path = folder.filePath(name);
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "draw_artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool saveText(const QByteArray &text, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() ||
        !file.flush()) {
        std::fprintf(stderr, "draw_artwork: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);

    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_artwork OUTPUT_FOLDER\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "draw_artwork: cannot create %s\n", argv[1]);
        return 1;
    }

    const QString fonts = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    gSans = loadFont(fonts + QStringLiteral("DejaVuSans-Bold.ttf"), QStringLiteral("DejaVu Sans"));
    gSansCondensed =
        loadFont(fonts + QStringLiteral("DejaVuSansCondensed-Bold.ttf"), QStringLiteral("DejaVu Sans"));

    bool ok = true;
    for (int scale : {1, 2}) {
        const QImage face = drawFace(scale);
        const QImage key = face.copy(kClearKeyCut.x() * scale, kClearKeyCut.y() * scale,
                                     kClearKeyCut.width() * scale, kClearKeyCut.height() * scale);
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        ok &= save(face, folder, QStringLiteral("body%1.jpg").arg(suffix), "JPG", kJpegQuality);
        ok &= save(key, folder, QStringLiteral("clear_key%1.jpg").arg(suffix), "JPG", kJpegQuality);
    }
    for (int size : {16, 32, 48, 64, 128})
        ok &= save(drawIcon(iconLayout(size)), folder, QStringLiteral("icon-%1.png").arg(size), "PNG", -1);
    ok &= saveText(iconSvg(iconLayout(128)), folder, QStringLiteral("icon.svg"));
    return ok ? 0 : 1;
}
