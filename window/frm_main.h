#pragma once

#include "calculator.h"
#include "keys.h"
#include "message_box.h"

#include <QWidget>

#include <functional>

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

    explicit FrmMain(QWidget* parent = nullptr);

    void setShowBox(ShowBox showBox);
    const Calculator& calculator() const { return m_calculator; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createControl(const ControlRow& row, QWidget* background);
    void keyClicked(Key key);
    void showBox(const BoxMessage& message);
    void showDisplay();

    Calculator m_calculator;
    DisplayLabel* m_display = nullptr;
    ShowBox m_showBox;
};
