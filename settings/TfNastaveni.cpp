#include "settings/TfNastaveni.h"

#include "alarm/AlarmTime.h"
#include "mainwindow/Forms.h"
#include "mainwindow/ProgramFiles.h"
#include "mainwindow/TfCifernik1.h"
#include "platform/toolkit/AppError.h"
#include "platform/toolkit/ErrorBox.h"
#include "platform/toolkit/ModalDialog.h"
#include "platform/toolkit/SystemColors.h"
#include "settings/AlarmDaysSetting.h"
#include "settings/ColorSetting.h"
#include "settings/DefaultSoundPath.h"
#include "settings/SettingsKeys.h"
#include "settings/ValueText.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIntValidator>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

SettingsSection Settings()
{
    return SettingsSection(*SettingsFile);
}

QString IntegerText(const SettingsKey &key)
{
    return QString::number(Settings().Integer(key));
}

QString FloatText(const SettingsKey &key)
{
    return FloatToStr(Settings().Float(key));
}

// A stored value below the dial styles chooses none, a larger one the last.
int DialStyleItem(int stored)
{
    return stored < Keys::Cifernik.least ? -1 : std::min(stored, Keys::Cifernik.greatest);
}

// "5", "05" and "005" show as "05". A text that is no number was stored as it
// stood by OK; it stays as it stands, and loading goes on.
void PadTime(QComboBox &box)
{
    int32_t number = 0;
    if (TryStrToInt(box.currentText(), number) && number < 10)
        box.setEditText(QLatin1Char('0') + QString::number(number));
}

// Why a stored sound is not even asked about (see SoundHelper::IsSoundFile).
QString WhyNoSoundFile(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (!file.exists())
        return QStringLiteral("soubor neexistuje");
    if (file.isDir())
        return QStringLiteral("je to složka, ne soubor");
    return QStringLiteral("není to obyčejný soubor");
}

// A file as far as a report of it goes: its name, time and size.
QString FileStamp(const QString &fileName)
{
    const QFileInfo file(fileName);
    return fileName + u'\n' + file.lastModified().toString(Qt::ISODateWithMs) + u'\n' + QString::number(file.size());
}

} // namespace

// ---------------------------------------------------------------------------

bool FileChooser::Execute(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (ExecModalTo(dialog, parent) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

// ---------------------------------------------------------------------------

TfNastaveni::TfNastaveni() : MP1(this)
{
    setWindowTitle(QStringLiteral("Nastavení..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    move(267, 208);
    MP1.setObjectName(QStringLiteral("MP1"));
    connect(&MP1, &MediaPlayer::OpenFailed, this, &TfNastaveni::reportSoundError);
    // Creation: MP1 may already be open on the alarm's sound before the dialog
    // is first shown. The controls wait for the first opening: a clock that
    // never opens its settings never lays out their text.
    RunHandler([this] { openStoredSound(); });
}

TfNastaveni::~TfNastaveni() = default;

SettingsControls &TfNastaveni::Controls()
{
    if (!m_controls) {
        m_controls = std::make_unique<SettingsControls>(*this, MP1);
        m_controls->lProbuzeni.setText(m_wakeAbility);
        wireHandlers(*m_controls);
        fixSize();
    }
    return *m_controls;
}

void TfNastaveni::ShowWakeAbility(const QString &text)
{
    m_wakeAbility = text;
    if (m_controls)
        m_controls->lProbuzeni.setText(text);
}

// One size on every page: a layout that kept fitting the dialog to its
// contents changed its width whenever another page came to the front. The
// size that shows the pages whole is the largest; a smaller work area makes
// the dialog smaller, its pages scrolled (KeepOnScreen).
void TfNastaveni::fixSize()
{
    ensurePolished();
    // Measured with the pages whole: the scroll area's own hint stops short of them.
    QScrollArea &pages = m_controls->Pages;
    pages.setMinimumSize(pages.widget()->sizeHint().expandedTo(pages.widget()->minimumSizeHint()));
    // With two pixels to spare: at a fractional scale the window system may
    // give a pixel less than asked, and the pages would scroll by it.
    const QSize whole = sizeHint().expandedTo(minimumSizeHint()) + QSize(2, 2);
    pages.setMinimumSize(0, 0);
    setMaximumSize(whole);
    resize(whole);
}

// Every handler runs through Guarded: what it throws reaches the error box.
void TfNastaveni::wireHandlers(SettingsControls &c)
{
    connect(&c.Button1, &QPushButton::clicked, this, Guarded([this] { Uloz(); }));
    connect(&c.Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(&c.Button3, &QPushButton::clicked, this, Guarded([this] { Select_Wave(); }));

    // Position changes, the user's and ini_Load's alike, as the scroll bars report them.
    connect(&c.pInt, &QScrollBar::valueChanged, this, Guarded([this] { Pis_Int(); }));
    connect(&c.sPismo, &QScrollBar::valueChanged, this, Guarded([this] { Pismo_pozice(); }));
    connect(&c.sPruhlednost, &QScrollBar::valueChanged, this, Guarded([this] { Pruhlednost_Show(); }));

    // Check box changes, the user's and ini_Load's alike.
    connect(&c.CH8, &QCheckBox::toggled, this, Guarded([this] { Pruhlednost(); }));
    connect(&c.CH6, &QCheckBox::toggled, this, Guarded([this] { CH6_Enabled(); }));
    connect(&c.CH9, &QCheckBox::toggled, this, Guarded([this] { applyAlarmRule(); }));
    connect(&c.CH7, &QCheckBox::toggled, this, Guarded([this] { CH7_Enabled(); }));

    connect(&c.tAlarmText, &QLineEdit::textEdited, this, Guarded([this] { fitAlarmTextLimit(); }));

    // The user's choices only: ini_Load brings these displays up to date itself.
    connect(&c.CH2, &RadioGroup::Click, this, Guarded([this] { Pismo_Enab(); }));
    connect(&c.ColorBox1, &QComboBox::activated, this, Guarded([this] { Do_Nahled(); }));
    // The bars move from the keyboard, as every other control does.
    for (QScrollBar *bar : {&c.sPruhlednost, &c.pInt, &c.sPismo})
        bar->setFocusPolicy(Qt::StrongFocus);
    // As a spin box does, the size box takes digits only, without a word.
    c.cFontSize.lineEdit()->setValidator(new QIntValidator(1, 999, &c.cFontSize));
    for (QComboBox *box : {&c.cFont, &c.cFontSize}) {
        connect(box, &QComboBox::activated, this, Guarded([this] { Do_Nahled(); }));
        connect(box->lineEdit(), &QLineEdit::textEdited, this, Guarded([this] { Do_Nahled(); }));
    }
}

// Typing stops at 35 characters, yet a longer stored text is shown whole: the
// field's limit makes room for it and follows it down as the user shortens it.
void TfNastaveni::showAlarmText(const QString &text)
{
    SettingsControls &c = Controls();
    c.tAlarmText.setMaxLength(std::max(SettingsControls::AlarmTextTypedLimit, int(text.size())));
    c.tAlarmText.setText(text);
}

// A new limit puts the text in again, which sends the cursor to the end and
// forgets the undo steps: the limit changes only when it has to, and the
// cursor goes back to where the user was typing.
void TfNastaveni::fitAlarmTextLimit()
{
    SettingsControls &c = Controls();
    const int limit = std::max(SettingsControls::AlarmTextTypedLimit, int(c.tAlarmText.text().size()));
    if (c.tAlarmText.maxLength() == limit)
        return;
    const int cursor = c.tAlarmText.cursorPosition();
    c.tAlarmText.setMaxLength(limit);
    c.tAlarmText.setCursorPosition(cursor);
}

void TfNastaveni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loaded as the dialog opens, not whenever it becomes active again: a
    // window over it (the alarm, its own file chooser, an error box) must not
    // throw away what the user has changed but not saved.
    if (!event->spontaneous())
        RunHandler([this] { ini_Load(); });
}

// Minimised, the modal dialog would leave the clock blocked with nothing on the
// screen to bring it back. Its flags offer no minimise button, but a window
// manager may offer one for every dialog (openbox does): it comes straight back.
void TfNastaveni::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] {
            showNormal();
            activateWindow();
        });
}

void TfNastaveni::setVisible(bool visible)
{
    if (visible)
        Controls();
    QDialog::setVisible(visible);
}

// ---------------------------------------------------------------------------

void TfNastaveni::ini_Load()
{
    SettingsControls &c = Controls();
    const SettingsSection file = Settings();
    c.CH1.setChecked(file.Flag(Keys::OnTop));
    c.CH2.SetItemIndex(DialStyleItem(file.Integer(Keys::Cifernik)));
    c.pInt.setValue(file.Clamped(Keys::Interval));
    loadColours();
    c.CH3.setChecked(file.Flag(Keys::Velikost));
    c.CH4.setChecked(file.Flag(Keys::Pozice));
    c.CH5.setChecked(file.Flag(Keys::Centrovat));
    c.cFont.setEditText(file.Text(Keys::Font));
    c.cFontSize.setEditText(IntegerText(Keys::FontSize));
    c.HR1.setEditText(IntegerText(Keys::TloustkaHod));
    c.HR2.setEditText(FloatText(Keys::DelkaHod));
    c.MR1.setEditText(IntegerText(Keys::TloustkaMin));
    c.MR2.setEditText(FloatText(Keys::DelkaMin));
    c.SR1.setEditText(IntegerText(Keys::TloustkaSec));
    c.SR2.setEditText(FloatText(Keys::DelkaSec));
    c.cKolecka.setEditText(IntegerText(Keys::VelikostKol));
    c.CH6.setChecked(file.Flag(Keys::AlarmPov));
    c.CH7.setChecked(file.Flag(Keys::AlarmPlay));
    showAlarmText(file.Text(Keys::AlarmText));
    c.tFileName.setText(file.Text(Keys::AlarmFile, DefaultSoundPath()));
    c.AH.setEditText(file.Text(Keys::AlarmHod));
    c.AM.setEditText(file.Text(Keys::AlarmMin));
    c.AS.setEditText(file.Text(Keys::AlarmSec));
    c.CH8.setChecked(file.Flag(Keys::Pruhlednost));
    c.sPruhlednost.setValue(file.Clamped(Keys::PruhlednostVal));
    c.sPismo.setValue(file.Clamped(Keys::PozicePisma));
    c.cZdrimnout.setEditText(file.Text(Keys::Zdrimnout));
    const AlarmDays days = ReadAlarmDaysSetting();
    c.CH9.setChecked(days.Regular());
    for (int day = 0; day < int(c.Dny.size()); ++day)
        c.Dny[day].setChecked(days.Checked[day]);

    applyDialStyleRule();
    for (QComboBox *time : {&c.AH, &c.AM, &c.AS})
        PadTime(*time);
    // What OK compares with: before the steps below, which can fail.
    m_loaded.clear();
    const IniUpdate loaded = Values();
    for (const auto &[key, text] : loaded.Values())
        m_loaded.insert(key, text);
    c.lPruhlednost.setText(QString::number(c.sPruhlednost.value()));
    applyTranslucencyRule();
    Pismo_pozice();
    Pis_Int();
    Do_Nahled();
    applyAlarmRule();
    // Only the open dialog shows the list: a clock that never opens its
    // settings never reads the whole font catalogue.
    if (isVisible())
        fillFontList();
    openStoredSound();
}

void TfNastaveni::loadColours()
{
    SettingsControls &c = Controls();
    const std::array<std::pair<ColorBox *, const SettingsKey *>, 5> colours = {{
        {&c.ColorBox1, &Keys::BarvaCif},
        {&c.ColorBox2, &Keys::BarvaHod},
        {&c.ColorBox3, &Keys::BarvaMin},
        {&c.ColorBox4, &Keys::BarvaSec},
        {&c.ColorBox5, &Keys::BarvaPoz},
    }};
    for (const auto &[box, key] : colours)
        box->SetValue(ReadColorSetting(*key));
}

// With the alarm's sound on, the player stands ready on the stored file and
// the chooser starts there. The player's answer comes later.
void TfNastaveni::openStoredSound()
{
    const SettingsSection settings = Settings();
    const QString file = settings.Text(Keys::AlarmFile, DefaultSoundPath());
    if (!settings.Flag(Keys::AlarmPov) || !settings.Flag(Keys::AlarmPlay))
        return;
    if (!SoundHelper::IsSoundFile(file)) {
        // Told as the player's refusal is, once the windows are up; an empty
        // name chose no file, and the theme's sound is what it asks for.
        if (!file.isEmpty())
            QTimer::singleShot(0, this, [this, file] { reportSoundError(file, WhyNoSoundFile(file)); });
        return;
    }
    OpenDialog1.FileName = file;
    MP1.setFileName(file);
    MP1.Open();
}

// Shown without waiting for its answer: the clock ticks and rings meanwhile.
// The stored sound is reported once while it stays as it is; a file the user
// has just chosen, at every choice.
void TfNastaveni::reportSoundError(const QString &fileName, const QString &error)
{
    const QString stamp = FileStamp(fileName);
    if (stamp == m_reportedSound)
        return;
    m_reportedSound = stamp;
    OpenErrorBox(QStringLiteral("Zvuk budíku %1 nelze přehrát (%2): místo něj zazní budík zvukového motivu").arg(fileName, error), isVisible() ? this : nullptr);
}

void TfNastaveni::fillFontList()
{
    SettingsControls &c = Controls();
    const QString text = c.cFont.currentText();
    // A family that several foundries make is listed once for each ("C059 [UKWN]"):
    // the user chooses the family, which is the name the face is drawn by.
    // Told by its shape: a regular expression would load its engine for this alone.
    QStringList families = QFontDatabase::families();
    for (QString &family : families) {
        const qsizetype foundry = family.lastIndexOf(QLatin1String(" ["));
        if (foundry > 0 && family.endsWith(u']'))
            family.truncate(foundry);
    }
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    c.cFont.clear();
    c.cFont.addItems(families);
    c.cFont.setCurrentIndex(c.cFont.findText(text));
    c.cFont.setEditText(text);
}

void TfNastaveni::Uloz()
{
    SettingsControls &c = Controls();
    refuseImpossibleTime();
    refuseUnstorableText();
    const AlarmDays days = checkedDays();
    // A regular alarm of no day would never ring.
    if (c.CH6.isChecked() && c.CH9.isChecked() && !days.Regular())
        throw AppError(QStringLiteral("Vyberte alespoň jeden den."));
    // Only what the user changed here: a key that another window wrote
    // meanwhile (an answer to a ring, a time from the prompt) stays as it is.
    // One write of the file: a kill midway leaves all of these or none.
    const IniUpdate values = Values();
    IniUpdate update;
    for (const auto &[key, text] : values.Values())
        if (!m_loaded.contains(key) || m_loaded.value(key) != text)
            update.WriteString(key, text);
    // Where the window stands now, for "Pamatovat si velikost" and "pozici":
    // nothing that the window manager imposed or does not tell.
    fCifernik1->WriteSize(update);
    fCifernik1->WritePlace(update);
    Settings().Write(update);
    accept();
}

// A time that can never ring is refused where it would be used (the alarm is
// on) or written (the user changed it), naming its box, which gets the keys.
void TfNastaveni::refuseImpossibleTime()
{
    SettingsControls &c = Controls();
    const std::array<QComboBox *, 3> boxes = {&c.AH, &c.AM, &c.AS};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const AlarmTimePart &part = AlarmTimeParts[i];
        const QString text = boxes[i]->currentText();
        int32_t value = 0;
        if ((TryStrToInt(text, value) && Fits(part, value))
            || (!c.CH6.isChecked() && m_loaded.contains(part.key) && m_loaded.value(part.key) == text))
            continue;
        c.ShowControl(*boxes[i]);
        throw AppError(QStringLiteral("Čas Alarmu: „%1“ není platná %2 (0 až %3)")
                           .arg(text, part.name, QString::number(part.greatest)));
    }
}

// A text that the settings file cannot hold would be stored changed (a
// Windows-1250 file stores "?" for each character its code page lacks): it is
// refused, naming its box and the characters, which gets the keys.
void TfNastaveni::refuseUnstorableText()
{
    SettingsControls &c = Controls();
    struct Box
    {
        QWidget *control;
        QString name;
        QString text;
    };
    const std::array<Box, 3> boxes = {{
        {&c.cFont, QStringLiteral("Písmo"), c.cFont.currentText()},
        {&c.tAlarmText, QStringLiteral("Text Alarmu"), c.tAlarmText.text()},
        {&c.tFileName, QStringLiteral("Zvukový soubor"), c.tFileName.text()},
    }};
    for (const auto &[box, name, text] : boxes) {
        if (SettingsFile->CanHold(text))
            continue;
        QStringList lacking;
        for (const char32_t character : text.toUcs4()) {
            const QString one = QString::fromUcs4(&character, 1);
            if (!SettingsFile->CanHold(one) && !lacking.contains(one))
                lacking << one;
        }
        c.ShowControl(*box);
        throw AppError(QStringLiteral("%1: „%2“ obsahuje znaky, které soubor s nastavením %3 v kódování "
                                      "Windows-1250 neuloží (%4). Nastavení nebylo uloženo")
                           .arg(name, text, QDir::toNativeSeparators(SettingsFile->FileName()),
                                lacking.join(QStringLiteral(", "))));
    }
}

IniUpdate TfNastaveni::Values()
{
    SettingsControls &c = Controls();
    IniUpdate values;
    values.WriteBool(Keys::OnTop.Name(), c.CH1.isChecked());
    values.WriteInteger(Keys::Cifernik.Name(), c.CH2.ItemIndex());
    values.WriteInteger(Keys::Interval.Name(), c.pInt.value());
    values.WriteString(Keys::BarvaCif.Name(), ColorToString(c.ColorBox1.Value()));
    values.WriteString(Keys::BarvaHod.Name(), ColorToString(c.ColorBox2.Value()));
    values.WriteString(Keys::BarvaMin.Name(), ColorToString(c.ColorBox3.Value()));
    values.WriteString(Keys::BarvaSec.Name(), ColorToString(c.ColorBox4.Value()));
    values.WriteString(Keys::BarvaPoz.Name(), ColorToString(c.ColorBox5.Value()));
    values.WriteBool(Keys::Velikost.Name(), c.CH3.isChecked());
    values.WriteBool(Keys::Pozice.Name(), c.CH4.isChecked());
    values.WriteBool(Keys::Centrovat.Name(), c.CH5.isChecked());
    values.WriteString(Keys::Font.Name(), c.cFont.currentText());
    values.WriteString(Keys::FontSize.Name(), c.cFontSize.currentText());
    values.WriteString(Keys::TloustkaHod.Name(), c.HR1.currentText());
    values.WriteString(Keys::DelkaHod.Name(), c.HR2.currentText());
    values.WriteString(Keys::TloustkaMin.Name(), c.MR1.currentText());
    values.WriteString(Keys::DelkaMin.Name(), c.MR2.currentText());
    values.WriteString(Keys::TloustkaSec.Name(), c.SR1.currentText());
    values.WriteString(Keys::DelkaSec.Name(), c.SR2.currentText());
    values.WriteString(Keys::VelikostKol.Name(), c.cKolecka.currentText());
    values.WriteBool(Keys::AlarmPov.Name(), c.CH6.isChecked());
    values.WriteBool(Keys::AlarmPlay.Name(), c.CH7.isChecked());
    values.WriteString(Keys::AlarmText.Name(), c.tAlarmText.text());
    values.WriteString(Keys::AlarmFile.Name(), c.tFileName.text());
    values.WriteString(Keys::AlarmHod.Name(), c.AH.currentText());
    values.WriteString(Keys::AlarmMin.Name(), c.AM.currentText());
    values.WriteString(Keys::AlarmSec.Name(), c.AS.currentText());
    values.WriteBool(Keys::Pruhlednost.Name(), c.CH8.isChecked());
    values.WriteInteger(Keys::PruhlednostVal.Name(), c.sPruhlednost.value());
    values.WriteInteger(Keys::PozicePisma.Name(), c.sPismo.value());
    values.WriteString(Keys::Zdrimnout.Name(), c.cZdrimnout.currentText());
    values.WriteString(Keys::AlarmDny.Name(), checkedDays().Value());
    return values;
}

// ---------------------------------------------------------------------------

void TfNastaveni::Pis_Int()
{
    SettingsControls &c = Controls();
    c.lInt.setText(QString::number(c.pInt.value()));
}

void TfNastaveni::Pismo_pozice()
{
    SettingsControls &c = Controls();
    c.lPismo.setText(QString::number(c.sPismo.value()));
}

void TfNastaveni::Pruhlednost_Show()
{
    SettingsControls &c = Controls();
    c.lPruhlednost.setText(QString::number(c.sPruhlednost.value()));
    fCifernik1->SetAlphaBlendValue(c.sPruhlednost.value());
}

void TfNastaveni::Pruhlednost()
{
    SettingsControls &c = Controls();
    applyTranslucencyRule();
    fCifernik1->SetAlphaBlend(c.CH8.isChecked());
}

void TfNastaveni::Pismo_Enab()
{
    applyDialStyleRule();
}

void TfNastaveni::CH6_Enabled()
{
    applyAlarmRule();
}

void TfNastaveni::CH7_Enabled()
{
    SettingsControls &c = Controls();
    if (!c.CH6.isChecked())
        return;
    for (QWidget *control : std::initializer_list<QWidget *>{&c.tFileName, &c.Button3, &MP1})
        control->setEnabled(c.CH7.isChecked());
}

// The preview shows the numerals as the clock face draws them: in the dial colour.
void TfNastaveni::Do_Nahled()
{
    SettingsControls &c = Controls();
    QFont font = c.lNahled.font();
    font.setFamily(c.cFont.currentText());
    c.lNahled.setFont(font);
    int32_t points = 0;
    // An emptied box, or no font of zero or fewer points: the preview keeps its size then.
    if (TryStrToInt(c.cFontSize.currentText(), points) && points > 0)
        font.setPointSize(points);
    c.lNahled.setFont(font);
    QPalette colours = c.lNahled.palette();
    colours.setColor(QPalette::WindowText, ResolveColor(c.ColorBox1.Value(), palette()));
    c.lNahled.setPalette(colours);
}

void TfNastaveni::Select_Wave()
{
    SettingsControls &c = Controls();
    if (!OpenDialog1.Execute(this))
        return;
    c.tFileName.setText(OpenDialog1.FileName);
    m_reportedSound.clear();
    MP1.setFileName(c.tFileName.text());
    MP1.Open();
}

void TfNastaveni::Button2Click()
{
    reject();
}

// ---------------------------------------------------------------------------

void TfNastaveni::applyDialStyleRule()
{
    SettingsControls &c = Controls();
    const int style = c.CH2.ItemIndex();
    c.cFont.setEnabled(style != 0);
    c.cFontSize.setEnabled(style != 0);
    c.sPismo.setEnabled(style == 3);
    c.lPismo.setEnabled(style == 3);
}

void TfNastaveni::applyAlarmRule()
{
    SettingsControls &c = Controls();
    const bool alarm = c.CH6.isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{&c.AH, &c.AM, &c.AS, &c.CH7, &c.tAlarmText, &c.CH9})
        control->setEnabled(alarm);
    for (QWidget *control : std::initializer_list<QWidget *>{&c.tFileName, &c.Button3, &MP1})
        control->setEnabled(alarm && c.CH7.isChecked());
    for (QCheckBox &day : c.Dny)
        day.setEnabled(alarm && c.CH9.isChecked());
}

// The days as the row shows them: none while "Budit pravidelně" is not checked.
AlarmDays TfNastaveni::checkedDays()
{
    SettingsControls &c = Controls();
    AlarmDays days;
    if (c.CH9.isChecked())
        for (int day = 0; day < int(c.Dny.size()); ++day)
            days.Checked[day] = c.Dny[day].isChecked();
    return days;
}

void TfNastaveni::applyTranslucencyRule()
{
    SettingsControls &c = Controls();
    c.sPruhlednost.setEnabled(c.CH8.isChecked());
    c.lPruhlednost.setEnabled(c.CH8.isChecked());
}
