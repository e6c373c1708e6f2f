#include "alarm/TfAlarm.h"

#include "alarm/AlarmTime.h"
#include "mainwindow/ClockState.h"
#include "mainwindow/Forms.h"
#include "mainwindow/TfCifernik1.h"
#include "platform/ErrorBox.h"
#include "settings/TfNastaveni.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>

namespace {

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
    setWindowTitle(QStringLiteral("Alarm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(PixelFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}, 11, false));
    setFixedSize(ClientWidth, ClientHeight);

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

    const struct { QPushButton *button; const char16_t *caption; int left; } buttons[] = {
        {&Button1, u"&Vypnout", 16}, {&Button2, u"&Zdřímnout si", 104}, {&Button3, u"&Opakovat", 192}};
    for (const auto &b : buttons) {
        b.button->setParent(this);
        b.button->setText(QString::fromUtf16(b.caption));
        b.button->setGeometry(b.left, ButtonsTop, 75, 25);
    }
    Button1.setDefault(true);

    connect(&Button1, &QPushButton::clicked, this, Guarded([this] { Vypnout(); }));
    connect(&Button2, &QPushButton::clicked, this, Guarded([this] { Zdrimnout(); }));
    connect(&Button3, &QPushButton::clicked, this, Guarded([this] { Opakovat(); }));
}

// The text grows to the right of its left edge; the dialog widens with it so
// that a long text is seen whole, up to the screen's work area, beyond which
// the text wraps and the dialog grows downwards. Done as the alarm rings, not
// at creation: measuring text is work that a clock whose alarm never rings
// need not do.
void TfAlarm::fitAlarmText(const QString &text, const QRect &area)
{
    const int widest = area.width() - WindowFrameAllowance - 2 * TextLeft;
    lAlarm.setText(WrappedText(text, lAlarm.font(), widest));
    lAlarm.adjustSize();
    const int lower = std::max(0, lAlarm.height() - lAlarm.fontMetrics().height());
    for (QPushButton *button : {&Button1, &Button2, &Button3})
        button->move(button->x(), ButtonsTop + lower);
    setFixedSize(std::max(ClientWidth, lAlarm.x() + lAlarm.width() + TextLeft), ClientHeight + lower);
}

void TfAlarm::Ring(const QString &text)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    fitAlarmText(text, screen->availableGeometry());
    move(screen->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

// Escape and the close box answer like Enter: they switch the alarm off.
void TfAlarm::reject()
{
    Button1.click();
}

void TfAlarm::Withdraw()
{
    hide();
    if (fNastaveni)
        fNastaveni->MP1.Stop();
}

void TfAlarm::Vypnout()
{
    hide();
    ClockState.AlarmPov = false;
    fCifernik1->setWindowTitle(PlainCaption);
    fCifernik1->SetTrayHint(fCifernik1->windowTitle());
    fCifernik1->Budk1->setChecked(false);
    fCifernik1->Cas_Alarmu->setEnabled(false);
    fCifernik1->Image1.hide();
    fCifernik1->SaveAlarmState();
}

void TfAlarm::Zdrimnout()
{
    hide();
    ClockState.AlarmPov = true;
    Snooze(ClockState.AlarmHod, ClockState.AlarmMin, ClockState.Zdrimnout);
    fCifernik1->ArmAlarm();
    fCifernik1->setWindowTitle(AlarmCaption(Alarm_Time_Text(ClockState.AlarmHod, ClockState.AlarmMin, ClockState.AlarmSec)));
    fCifernik1->SetTrayHint(fCifernik1->windowTitle());
    fCifernik1->SaveAlarmState();
}

void TfAlarm::Opakovat()
{
    hide();
    ClockState.AlarmPov = true;
    fCifernik1->ArmAlarm();
    fCifernik1->SaveAlarmState();
}
