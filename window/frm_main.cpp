#include "frm_main.h"

#include "desktop_hints.h"
#include "display_label.h"
#include "failure_text.h"
#include "key_style.h"
#include "keypad.h"
#include "picture_box.h"
#include "picture_key.h"
#include "screen_reader.h"
#include "spoken_number.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QtDebug>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QFont displayFont()
{
    QFont font;
    // Comic Sans MS as drawn; Comic Neue where it is missing, then whatever the system has.
    font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

void styleDisplay(DisplayLabel& display)
{
    QPalette palette = display.palette();
    palette.setColor(QPalette::Window, QColor(0, 64, 64));
    palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    display.setPalette(palette);
    display.setAutoFillBackground(true);
    display.setFont(displayFont());
    display.setAlignment(Qt::AlignRight | Qt::AlignTop);
}

} // namespace

FrmMain::FrmMain(QWidget* parent) : QWidget(parent)
{
    useKeyStyle();
    useScreenReaderRoles(staticMetaObject, PictureBox::staticMetaObject);
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Qt takes this away from tool windows; this one is the whole program, and
    // closing it must end it.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFixedSize(kWindowWidth, kWindowHeight);
    // A picture of a calculator: in a right-to-left language too its keys stay
    // where the picture has them, and the number and the captions read left to right.
    setLayoutDirection(Qt::LeftToRight);

    QWidget* background = nullptr;
    std::vector<std::pair<int, QWidget*>> tabStops;
    m_controls.reserve(kKeypad.size());
    for (const ControlRow& row : kKeypad) {
        QWidget* control = createControl(row, background);
        m_controls.push_back(control);
        if (row.kind == ControlKind::Background) {
            background = control;
            // Shown, with everything in it, once the window is mapped.
            background->hide();
        }
        if (control->focusPolicy() & Qt::TabFocus)
            tabStops.emplace_back(row.tabPosition, control);
    }

    // Where the window was active before Qt's bridge to the screen reader came
    // up, the reader heard nothing of it: the window, the key and the display.
    whenScreenReaderConnects(*this, [this] {
        if (!isActiveWindow())
            return;
        presentActiveWindow(*this);
        m_displayToSay = true;
        sayDisplayOnceActive();
    });

    std::ranges::sort(tabStops, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        setTabOrder(tabStops[i - 1].second, tabStops[i].second);
    if (!tabStops.empty())
        m_firstTabStop = tabStops.front().second;
}

void FrmMain::setShowBox(ShowBox showBox)
{
    m_showBox = std::move(showBox);
}

void FrmMain::setSay(Say say)
{
    m_say = std::move(say);
}

void FrmMain::setVisible(bool visible)
{
    // Before the map only the window itself is shown: the window manager can
    // frame it while the controls are finished here. The first caption or name
    // starts the accessibility bridge, and showing the controls polishes each;
    // all of it is done before the event loop runs, so the first paint and the
    // first click find every control in place.
    const bool first = visible && !m_completed;
    m_showing = first;
    QWidget::setVisible(visible);
    m_showing = false;
    if (first)
        completeControls();
}

bool FrmMain::event(QEvent* event)
{
    // Polished without being shown, as grab() and render() do: finished at once.
    if (event->type() == QEvent::Polish && !m_showing)
        completeControls();
    // Each time the window becomes active, at start, after a box or when the
    // user comes back to it, the display is said after the window and the key,
    // which Qt gives back its focus and has said after the activation itself.
    if (event->type() == QEvent::WindowDeactivate)
        m_displayToSay = true;
    if (event->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(this, &FrmMain::sayDisplayOnceActive, Qt::QueuedConnection);
    return QWidget::event(event);
}

void FrmMain::completeControls()
{
    if (m_completed)
        return;
    m_completed = true;
    for (std::size_t i = 0; i < kKeypad.size(); ++i) {
        const ControlRow& row = kKeypad[i];
        QWidget* control = m_controls[i];
        if (row.kind == ControlKind::PushButton)
            static_cast<QPushButton*>(control)->setText(toQString(keyInfo(*row.key).caption));
        if (row.accessibleName)
            control->setAccessibleName(QCoreApplication::translate("Keypad", row.accessibleName));
    }
    // Unless a text was put on the display before (as a picture of the window
    // with a given display is made), it shows the calculator's.
    if (m_display->displayText().isEmpty())
        showDisplay();
    m_controls.front()->show();
    if (m_firstTabStop)
        m_firstTabStop->setFocus();
}

void FrmMain::showEvent(QShowEvent* event)
{
    // The native window exists by now and is mapped only after this returns.
    if (!event->spontaneous())
        settleOnDesktop(*this);
    QWidget::showEvent(event);
}

QWidget* FrmMain::createControl(const ControlRow& row, QWidget* background)
{
    QWidget* parent = background ? background : this;
    const QPoint origin = background ? background->contentsRect().topLeft() : QPoint(0, 0);

    QWidget* control = nullptr;
    switch (row.kind) {
    case ControlKind::Background:
        control = new PictureBox(toQString(row.picture), parent);
        break;
    case ControlKind::Display: {
        auto* display = new DisplayLabel(parent);
        styleDisplay(*display);
        m_display = display;
        control = display;
        break;
    }
    case ControlKind::PictureKey:
        control = new PictureKey(toQString(row.picture), parent);
        break;
    case ControlKind::PushButton: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        control = button;
        break;
    }
    }

    control->setObjectName(toQString(row.objectName));
    const keypad::TwipsRect& twips = row.place.twips;
    control->setGeometry(origin.x() + pixelsFromTwips(twips.left), origin.y() + pixelsFromTwips(twips.top),
                         pixelsFromTwips(twips.width), pixelsFromTwips(twips.height));
    if (row.kind == ControlKind::Display)
        control->setFixedSize(control->size());

    if (auto* button = qobject_cast<QAbstractButton*>(control); button && row.key) {
        const Key key = *row.key;
        connect(button, &QAbstractButton::clicked, this, [this, key] { keyClicked(key); });
    }
    return control;
}

void FrmMain::keyClicked(Key key)
{
    // Nothing may unwind into Qt's event loop. Out of memory, the engine's own
    // strings and vectors throw std::bad_alloc (GMP and MPFR abort instead); the
    // key works on a copy, so the calculator then stays as it was.
    try {
        Calculator next = m_calculator;
        const Outcome outcome = press(next, key);
        m_calculator = std::move(next);
        showDisplay();
        switch (outcome.kind) {
        case Outcome::Kind::Done:
            // The key keeps the focus; the number it leaves is said beside it,
            // changed or not, so that every key is heard to have worked.
            sayDisplay();
            break;
        case Outcome::Kind::Notice:
            showBox({BoxMessage::Kind::Notice, toQString(Outcome::kNoticeTitle), toQString(Outcome::kNoticeText)});
            break;
        case Outcome::Kind::Failure:
            showBox({BoxMessage::Kind::Failure, QString::fromLatin1(kProgramTitle), failureText(outcome.failure)});
            break;
        }
    } catch (const std::exception& error) {
        qWarning("Key %d could not be completed: %s", int(key), error.what());
    }
}

void FrmMain::showBox(const BoxMessage& message)
{
    if (m_showBox) {
        m_showBox(message);
        return;
    }
    // Modal without a loop of its own: the keeper may have to show the box
    // again on a new surface, and hiding a box that runs exec() ends it.
    QMessageBox* box = createMessageBox(message, this).release();
    connect(box, &QDialog::finished, box, &QObject::deleteLater);
    // Back to the key that opened the box: the window manager need not give
    // the focus back to a window without a task bar entry by itself.
    connect(box, &QDialog::finished, this, [this, opener = QPointer<QWidget>(focusWidget())] {
        activateAfterBox(*this);
        if (opener)
            opener->setFocus(Qt::ActiveWindowFocusReason);
        sayDisplayOnceActive();
    });
    useFixedFrame(*box);
    keepAsOpened(*box);
    box->show();
}

void FrmMain::showDisplay()
{
    m_display->setDisplayText(QString::fromStdString(m_calculator.display()));
}

void FrmMain::sayDisplay()
{
    m_displayToSay = false;
    const QString words = spokenNumber(m_display->displayText());
    if (m_say)
        m_say(words);
    else
        sayBesideFocus(words);
}

void FrmMain::sayDisplayOnceActive()
{
    if (m_displayToSay && isActiveWindow() && focusWidget() && QApplication::focusWidget() == focusWidget())
        sayDisplay();
}
