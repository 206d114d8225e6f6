#pragma once

#include "calculator.h"
#include "keys.h"
#include "message_box.h"

#include <QWidget>

#include <functional>
#include <vector>

class DisplayLabel;
struct ControlRow;

inline constexpr char kProgramTitle[] = "Calvora by Tovik";

// The calculator's window. Each click on a key runs that key's one engine
// operation; the window then shows the display text and any box the key asked for.
class FrmMain : public QWidget {
    Q_OBJECT

public:
    // Shows a box; the window's own opens a modal message box.
    using ShowBox = std::function<void(const BoxMessage&)>;
    // Has a screen reader say the words; the window's own says them beside the focus.
    using Say = std::function<void(const QString&)>;

    explicit FrmMain(QWidget* parent = nullptr);

    void setShowBox(ShowBox showBox);
    void setSay(Say say);
    const Calculator& calculator() const { return m_calculator; }

    // The first show maps the window with its controls still hidden and gives
    // them their captions, names and the display's text only then, before the
    // event loop can paint or deliver a click.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createControl(const ControlRow& row, QWidget* background);
    void completeControls();
    void keyClicked(Key key);
    void showBox(const BoxMessage& message);
    void showDisplay();
    void sayDisplay();
    void sayDisplayOnceActive();

    Calculator m_calculator;
    DisplayLabel* m_display = nullptr;
    std::vector<QWidget*> m_controls; // one for each row of the keypad, in its order
    QWidget* m_firstTabStop = nullptr;
    bool m_showing = false;
    bool m_completed = false;
    ShowBox m_showBox;
    Say m_say;
    // The display is to be said once the window is active with a key focused.
    bool m_displayToSay = true;
};
