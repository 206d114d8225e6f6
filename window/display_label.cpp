#include "display_label.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QKeySequence>
#include <QMetaObject>
#include <QShortcut>

#include <algorithm>

namespace {

constexpr QChar kEllipsis = u'\u2026';
constexpr QChar kLeftToRightIsolate = u'\u2066';
constexpr QChar kPopDirectionalIsolate = u'\u2069';

// No display this wide can show more characters than this, so a text of any
// length is elided from its last few hundred only.
constexpr qsizetype kLongestFittingTail = 512;

// Lines of a long number's tooltip kept from either end.
constexpr qsizetype kToolTipEndLines = 2;

QString wrapped(QStringView text)
{
    // In a right-to-left language each line of the number is isolated, so that
    // it reads left to right, its minus and exponent where the number has them.
    const bool isolated = QGuiApplication::isRightToLeft();
    QString lines;
    for (qsizetype start = 0; start < text.size(); start += kToolTipLineLength) {
        if (start > 0)
            lines += u'\n';
        if (isolated)
            lines += kLeftToRightIsolate;
        lines += text.mid(start, kToolTipLineLength);
        if (isolated)
            lines += kPopDirectionalIsolate;
    }
    return lines;
}

qsizetype digitCount(QStringView text)
{
    const qsizetype exponent = text.indexOf(u'E');
    const QStringView mantissa = exponent < 0 ? text : text.left(exponent);
    return std::ranges::count_if(mantissa, [](QChar c) { return c.isDigit(); });
}

} // namespace

QString displayToolTip(const QString& text)
{
    if (text.size() <= kToolTipLineLength * kToolTipLines)
        return wrapped(text);
    // The end is cut from the end, so that its last line is a full one.
    const qsizetype kept = kToolTipLineLength * kToolTipEndLines;
    return wrapped(QStringView(text).left(kept)) + QStringLiteral("\n\u2026\n") + wrapped(QStringView(text).right(kept)) +
           // The count in the digits the number above it is written in, not the
           // locale's (Arabic's own digits under a line of 0-9).
           u'\n' + DisplayLabel::tr("%n digits", "tooltip of a very long display", int(digitCount(text)));
}

DisplayLabel::DisplayLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The window's, not the label's: the label never has the focus.
    auto* copy = new QShortcut(QKeySequence::Copy, this, this, &DisplayLabel::copyToClipboard, Qt::WindowShortcut);
    copy->setAutoRepeat(false);
}

void DisplayLabel::setDisplayText(const QString& text)
{
    if (text == m_fullText && !m_fullText.isEmpty())
        return;
    const bool wasSelected = hasSelectedText();
    m_fullText = text;
    showFittingPart();
    // QLabel keeps the selection's place over the new text; the new number
    // comes unselected, and a middle click must not paste the old one.
    if (wasSelected) {
        setSelection(0, 0);
        releasePrimarySelection();
    }
    setToolTip(displayToolTip(m_fullText));
    // What a screen reader reads for the display, in its review of the window.
    setAccessibleName(tr("Display is %1", "what a screen reader says for the display").arg(m_fullText));
}

QString DisplayLabel::selectedDisplayText() const
{
    if (!hasSelectedText())
        return {};
    const qsizetype start = selectionStart();
    const qsizetype length = selectedText().size();
    if (m_hiddenLength == 0)
        return m_fullText.mid(start, length);
    if (start < m_ellipsisLength)
        return m_fullText.left(m_hiddenLength + std::max<qsizetype>(0, start + length - m_ellipsisLength));
    return m_fullText.mid(m_hiddenLength + start - m_ellipsisLength, length);
}

void DisplayLabel::copyToClipboard() const
{
    // With nothing selected, the whole number is what anyone copying wants.
    QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedDisplayText() : m_fullText);
}

void DisplayLabel::releasePrimarySelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && clipboard->ownsSelection())
        clipboard->clear(QClipboard::Selection);
}

void DisplayLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        showFittingPart();
}

void DisplayLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (!m_measured) {
        m_measured = true;
        QMetaObject::invokeMethod(this, [this] { showFittingPart(); }, Qt::QueuedConnection);
    }
}

bool DisplayLabel::event(QEvent* event)
{
    // Selectable once the pointer comes, before the press or menu it brings:
    // the text control that a selection needs lays the text out again and
    // keeps a document of it, which a display nobody points at never uses.
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseButtonPress:
    case QEvent::ContextMenu:
        if (!textInteractionFlags().testFlag(Qt::TextSelectableByMouse)) {
            setTextInteractionFlags(Qt::TextSelectableByMouse);
            // Selecting text must not take the focus away from the keys.
            setFocusPolicy(Qt::NoFocus);
        }
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

void DisplayLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showFittingPart();
}

void DisplayLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The label has just put what it shows on the X selection; a selection over
    // the ellipsis should paste the digits behind it, not "…".
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_hiddenLength > 0 && hasSelectedText() && selectionStart() == 0 && clipboard->supportsSelection())
        clipboard->setText(selectedDisplayText(), QClipboard::Selection);
}

void DisplayLabel::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"));
    QAction* selectAll = menu.addAction(tr("Select &All"));
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy) {
        copyToClipboard();
    } else if (chosen == selectAll) {
        setSelection(0, int(text().size()));
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection())
            clipboard->setText(m_fullText, QClipboard::Selection);
    }
}

void DisplayLabel::showFittingPart()
{
    // The first text laid out pays for setting up every font; the window can be
    // mapped before that, showing the whole text until the first measurement.
    if (!m_measured) {
        m_hiddenLength = 0;
        m_ellipsisLength = 0;
        setText(m_fullText);
        return;
    }
    // One pixel to spare: the text layout may round a glyph edge up.
    const int room = std::max(0, contentsRect().width() - 1);
    const QString tail = m_fullText.right(kLongestFittingTail);
    const QString shown = fontMetrics().elidedText(tail, Qt::ElideLeft, room);
    // Qt writes "..." where the font has no ellipsis of its own.
    const qsizetype ellipsis = shown.startsWith(kEllipsis) ? 1 : shown.startsWith(u"...") && shown != tail ? 3 : 0;
    m_ellipsisLength = ellipsis;
    m_hiddenLength = m_fullText.size() - (shown.size() - ellipsis);
    setText(shown);
}
