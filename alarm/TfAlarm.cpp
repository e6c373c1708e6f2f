#include "alarm/TfAlarm.h"

#include "alarm/AlarmTime.h"
#include "mainwindow/ClockState.h"
#include "mainwindow/Forms.h"
#include "mainwindow/TfCifernik1.h"
#include "platform/toolkit/ErrorBox.h"
#include "platform/toolkit/ModalDialog.h"
#include "platform/x11/ScreenPosition.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextLayout>
#include <QWindow>

namespace {

// A screen reader announces an alert whichever program has the keyboard.
QAccessibleInterface *AlertFactory(const QString &className, QObject *object)
{
    if (className != QLatin1StringView(TfAlarm::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
}

constexpr int ClientWidth = 285;
constexpr int ClientHeight = 145;
constexpr int TextLeft = 16;
constexpr int ButtonsTop = 112;
// Room for the window manager's frame beside the dialog's client area.
constexpr int WindowFrameAllowance = 32;

// The text broken into lines no wider than 'width': at spaces where it can,
// anywhere in a word longer than a line.
QString WrappedText(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join(u'\n');
}

// The three answers: button, handler and the key of the notification's action.
struct AnswerOf
{
    QPushButton TfAlarm::*button;
    void (TfAlarm::*handler)();
    const char16_t *caption;
    const char16_t *key;
    int left;
};
const AnswerOf Answers[] = {{&TfAlarm::Button1, &TfAlarm::Vypnout, u"&Vypnout", u"vypnout", 16},
                            {&TfAlarm::Button2, &TfAlarm::Zdrimnout, u"&Zdřímnout si", u"zdrimnout", 104},
                            {&TfAlarm::Button3, &TfAlarm::Opakovat, u"&Opakovat", u"opakovat", 192}};

// The line that says why the ring is silent, when it is: the buttons go down by
// it, and by each line more that it takes wrapped.
constexpr int SoundLineTop = 106;
constexpr int SoundLineHeight = 20;
constexpr char16_t ServerAwayText[] = u"Zvukový server není dostupný: budík není slyšet.";

QFont PixelFont(const QStringList &families, int pixelHeight, bool bold, bool italic = false)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void Colour(QLabel &label, const QColor &color)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

} // namespace

TfAlarm::TfAlarm()
{
    QAccessible::installFactory(AlertFactory);
    setWindowTitle(QStringLiteral("Alarm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(PixelFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}, 11, false));
    setFixedSize(ClientWidth, ClientHeight);
    KeepOnScreen(*this);

    // "Forte" where the system has it, a decorative script face where it does not.
    Label1.setParent(this);
    Label1.setText(QStringLiteral("Zvoním!"));
    Label1.setFont(PixelFont({QStringLiteral("Forte"), QStringLiteral("Z003"), QStringLiteral("URW Chancery L")}, 64, true));
    Colour(Label1, QColor(255, 255, 0));
    Label1.setGeometry(24, 8, 232, 70);

    lAlarm.setParent(this);
    lAlarm.setTextFormat(Qt::PlainText); // the user's text, never markup
    lAlarm.setText(QStringLiteral("Zvoním"));
    lAlarm.setFont(PixelFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, 16, true, true));
    Colour(lAlarm, QColor(255, 0, 0));
    lAlarm.setAlignment(Qt::AlignCenter);
    lAlarm.move(TextLeft, 83);

    for (const AnswerOf &answer : Answers) {
        QPushButton &button = this->*answer.button;
        button.setParent(this);
        button.setText(QString::fromUtf16(answer.caption));
        button.setGeometry(answer.left, ButtonsTop, 75, 25);
        connect(&button, &QPushButton::clicked, this, Guarded([this, handler = answer.handler] { (this->*handler)(); }));
    }
    Button1.setDefault(true);

    lSound.setParent(this);
    lSound.setTextFormat(Qt::PlainText);
    lSound.move(TextLeft, SoundLineTop);
    lSound.hide();
    connect(&Sound, &AlarmSound::Silent, this, &TfAlarm::ShowSilence);
    connect(&Sound, &AlarmSound::Raised, this, &TfAlarm::ShowRaised);
    connect(&Sound, &AlarmSound::ServerAway, this, &TfAlarm::ShowServerAway);
    connect(&Sound, &AlarmSound::ServerBack, this, &TfAlarm::HideServerAway);

    m_settling.setSingleShot(true);
    m_settling.setInterval(SettleMs);
    m_settling.setTimerType(Qt::PreciseTimer); // a whole second, never less
    // Keys reach a button with the focus first, the dialog itself when none has
    // it; so do clicks, which lift the rule of typing.
    for (QWidget *receiver : std::initializer_list<QWidget *>{this, &Button1, &Button2, &Button3})
        receiver->installEventFilter(this);
    connect(&m_settling, &QTimer::timeout, this, &TfAlarm::Settle);
}

// The text grows to the right of its left edge; the dialog widens with it so
// that a long text is seen whole, up to the screen's work area, beyond which
// the text is wrapped (by Ring) and the dialog grows downwards, as it does by
// the line that says why the ring is silent, wrapped to the width the text
// has (by showSoundLine). Done as the alarm rings, not at creation: measuring
// text is work that a clock whose alarm never rings need not do.
void TfAlarm::layOut()
{
    lAlarm.adjustSize();
    const int textLower = std::max(0, lAlarm.height() - lAlarm.fontMetrics().height());
    const int soundLine =
        lSound.isHidden() ? 0 : SoundLineHeight + std::max(0, lSound.height() - lSound.fontMetrics().height());
    lSound.move(TextLeft, SoundLineTop + textLower);
    for (QPushButton *button : {&Button1, &Button2, &Button3})
        button->move(button->x(), ButtonsTop + textLower + soundLine);
    setFixedSize(std::max(ClientWidth, textWidth() + 2 * TextLeft), ClientHeight + textLower + soundLine);
}

// The width the alarm text takes, no less than the dialog's design gives it.
int TfAlarm::textWidth() const
{
    return std::max(ClientWidth - 2 * TextLeft, lAlarm.width());
}

void TfAlarm::ShowSilence(const QString &reason)
{
    showSoundLine(QStringLiteral("Zvuk budíku nelze přehrát: %1").arg(reason));
}

void TfAlarm::ShowRaised()
{
    showSoundLine(QStringLiteral("Ztlumený nebo tichý zvuk byl kvůli budíku zesílen."));
}

void TfAlarm::ShowServerAway()
{
    showSoundLine(QString::fromUtf16(ServerAwayText));
}

// Only its own line goes: another (the output raised) was replaced by it.
void TfAlarm::HideServerAway()
{
    if (lSound.text() != QStringView(ServerAwayText))
        return;
    lSound.hide();
    layOut();
}

void TfAlarm::showSoundLine(const QString &text)
{
    lSound.setText(WrappedText(text, lSound.font(), textWidth()));
    lSound.adjustSize();
    lSound.show();
    layOut();
}

void TfAlarm::Ring(const QString &text, const QString &timeText, qint64 lateSeconds, bool playsSound)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int widest = screen->availableGeometry().width() - WindowFrameAllowance - 2 * TextLeft;
    lAlarm.setText(WrappedText(text, lAlarm.font(), widest));
    lSound.hide();
    layOut();
    FitOnScreen(*this, Fit::Centre);
    m_keys.Open();
    enableAnswers(false);
    m_settling.start();
    const bool clockActive = QApplication::activeWindow() != nullptr;
    setAttribute(Qt::WA_ShowWithoutActivating, !clockActive);
    comeAboveFullScreen(clockActive ? std::nullopt : FocusedFullScreenWindow());
    setWindowState(windowState() & ~Qt::WindowMinimized); // left iconified by an earlier ring
    show();
    raise();
    if (clockActive)
        activateWindow();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    QList<DesktopNotification::Action> actions;
    for (const AnswerOf &answer : Answers)
        actions.append({QString::fromUtf16(answer.key), QString::fromUtf16(answer.caption).remove(u'&')});
    const QString late = LateRingText(lateSeconds);
    emit Rang({.summary = RingSummary(timeText),
               .body = late.isEmpty() ? text : text + u'\n' + late,
               .urgency = DesktopNotification::Urgency::Critical,
               .resident = true,
               .silent = playsSound,
               .actions = actions,
               .activation = QStringLiteral("Ukázat budík"),
               .ended = QStringLiteral("Budík už nezvoní.")});
}

// Asked for by the user from outside (a click on the ring's notification): the
// dialog comes up with the keys, as a click on it gives them; a key already
// held down still answers nothing, nor does anything in the dialog's first second.
void TfAlarm::BringToFront()
{
    if (!isVisible())
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

// The window manager keeps a focused full-screen window above all others,
// those that stay on top as well, but raises its transients with it: as one of
// them the dialog is seen, and the keys stay where they are.
void TfAlarm::comeAboveFullScreen(std::optional<quintptr> fullScreen)
{
    winId(); // the dialog's own window, to be given its transient parent
    windowHandle()->setTransientParent(nullptr);
    m_fullScreen.reset(fullScreen ? QWindow::fromWinId(WId(*fullScreen)) : nullptr);
    windowHandle()->setTransientParent(m_fullScreen.get());
}

void TfAlarm::Settle()
{
    m_settling.stop();
    m_keys.Settle();
    enableAnswers(true);
}

// Disabled buttons take no click, no shortcut and no Enter, and Escape and
// the close box answer only through Button1.
void TfAlarm::enableAnswers(bool enabled)
{
    for (QPushButton *button : {&Button1, &Button2, &Button3})
        button->setEnabled(enabled);
    if (enabled)
        Button1.setFocus();
}

bool TfAlarm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // On the dialog itself as well when its labels leave the press to it.
    if (type == QEvent::MouseButtonPress)
        m_keys.Clicked();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    // A key that its first receiver leaves goes on to the dialog: judged once.
    if (watched != (focusWidget() ? focusWidget() : this))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const AnswerKeys::Key input{type != QEvent::KeyRelease, key->key(), key->isAutoRepeat(), key->timestamp()};
    const bool passes = type == QEvent::ShortcutOverride ? m_keys.Passes(input) : m_keys.Take(input);
    // An accepted override keeps a held key from the buttons' shortcuts as well.
    if (!passes)
        event->accept();
    return !passes;
}

// Through the answer's button: in the dialog's first second it is disabled,
// and its click answers nothing.
void TfAlarm::Answer(const QString &key)
{
    for (const AnswerOf &answer : Answers) {
        if (key == QString::fromUtf16(answer.key))
            (this->*answer.button).click();
    }
}

// An unanswered ring stays in sight: iconified, the dialog comes back at once,
// leaving the keys where they are. Not by restoring it: the window manager
// gives a restored window the keys. The dialog is withdrawn and shown anew,
// as a window that asks for no keys.
void TfAlarm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] {
            if (!isVisible() || !isMinimized())
                return;
            m_reappearing = true;
            hide();
            m_reappearing = false;
            setWindowState(windowState() & ~Qt::WindowMinimized);
            setAttribute(Qt::WA_ShowWithoutActivating, true);
            show();
        });
}

// Every way the dialog goes passes here: the answers, the close box, a quit.
void TfAlarm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Not when the window manager hides it (another desktop), nor on its way back.
    if (!event->spontaneous() && !m_reappearing) {
        comeAboveFullScreen(std::nullopt);
        emit Hidden();
    }
}

// Escape and the close box answer like Enter: they switch the alarm off, or
// end the ring of a regular alarm. In the dialog's first second Button1 is
// disabled: the dialog stays and the close is refused.
void TfAlarm::reject()
{
    Button1.click();
}

void TfAlarm::Withdraw()
{
    Sound.Stop();
    hide();
}

void TfAlarm::Vypnout()
{
    Sound.Stop();
    hide();
    // A regular alarm stays on for its next day: only this ring is answered.
    fCifernik1->AlarmSwitchedOff(TfCifernik1::OffBy::Answer);
}

void TfAlarm::Zdrimnout()
{
    Sound.Stop();
    hide();
    ClockState.AlarmPov = true;
    fCifernik1->SnoozeAlarm();
    fCifernik1->ArmAlarm();
    fCifernik1->ShowAlarmCaption();
    fCifernik1->SaveAlarmState();
}

void TfAlarm::Opakovat()
{
    Sound.Stop();
    hide();
    ClockState.AlarmPov = true;
    fCifernik1->ArmAlarm();
    fCifernik1->ShowAlarmCaption();
    fCifernik1->SaveAlarmState();
}
