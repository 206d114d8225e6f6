#pragma once

#include <QLabel>

// The calculator's display. A text too wide for it shows its end, the latest
// digits, behind an ellipsis; the whole text stays the accessible name
// ("Display is …") and what a copy gives, and the tooltip shows it wrapped.
// The standard copy shortcut copies the selection, or the whole text when
// nothing is selected, although the display never takes the focus. The text
// becomes selectable once the pointer first comes over it.
// A display text's tooltip: the text itself while it fits on one line of
// kToolTipLineLength characters, wrapped to such lines while it has no more than
// kToolTipLines of them; a longer one shows its first and last lines with "…"
// between and the count of its digits.
inline constexpr qsizetype kToolTipLineLength = 40;
inline constexpr qsizetype kToolTipLines = 8;
QString displayToolTip(const QString& text);

class DisplayLabel : public QLabel {
    Q_OBJECT

public:
    explicit DisplayLabel(QWidget* parent = nullptr);

    void setDisplayText(const QString& text);
    const QString& displayText() const { return m_fullText; }

    // The selected part of the whole text: a selection that takes in the
    // ellipsis takes in everything hidden behind it.
    QString selectedDisplayText() const;

    // Puts the selection, or the whole text when nothing is selected, on the clipboard.
    void copyToClipboard() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showFittingPart();
    static void releasePrimarySelection();

    QString m_fullText;
    qsizetype m_hiddenLength = 0;   // characters of m_fullText behind the ellipsis
    qsizetype m_ellipsisLength = 0; // characters of the ellipsis shown before the rest
    bool m_measured = false;      // text is measured only once the window is on screen
};
