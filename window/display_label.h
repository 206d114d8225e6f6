#pragma once

#include <QLabel>

// The calculator's display. A text too wide for it shows its end, the latest
// digits, behind an ellipsis; the whole text stays the tooltip, the accessible
// name ("Display is …") and what a copy of the selection gives.
class DisplayLabel : public QLabel {
    Q_OBJECT

public:
    explicit DisplayLabel(QWidget* parent = nullptr);

    void setDisplayText(const QString& text);
    const QString& displayText() const { return m_fullText; }

    // The selected part of the whole text: a selection that takes in the
    // ellipsis takes in everything hidden behind it.
    QString selectedDisplayText() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showFittingPart();

    QString m_fullText;
    qsizetype m_hiddenLength = 0; // characters of m_fullText behind the ellipsis
    bool m_measured = false;      // text is measured only once the window is on screen
};
