#include "settings/TfNastaveni.h"

#include "mainwindow/Forms.h"
#include "mainwindow/ProgramFiles.h"
#include "mainwindow/TfCifernik1.h"
#include "platform/ErrorBox.h"
#include "platform/SystemColors.h"
#include "settings/ColorSetting.h"
#include "settings/DefaultSoundPath.h"
#include "settings/ValueText.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <tuple>

namespace {

const QString NASTAVENI = QStringLiteral("NASTAVENI");
constexpr int AlarmTextTypedLimit = 35;

QString ReadString(const QString &key, const QString &defaultValue)
{
    return SettingsFile->ReadString(NASTAVENI, key, defaultValue);
}

int ReadInteger(const QString &key, int defaultValue)
{
    return SettingsFile->ReadInteger(NASTAVENI, key, defaultValue);
}

bool ReadBool(const QString &key, bool defaultValue)
{
    return SettingsFile->ReadBool(NASTAVENI, key, defaultValue);
}

QString IntegerText(const QString &key, int defaultValue)
{
    return QString::number(ReadInteger(key, defaultValue));
}

QString FloatText(const QString &key, double defaultValue)
{
    return FloatToStr(SettingsFile->ReadFloat(NASTAVENI, key, defaultValue));
}

void WriteString(const QString &key, const QString &value)
{
    SettingsFile->WriteString(NASTAVENI, key, value);
}

void WriteInteger(const QString &key, int value)
{
    SettingsFile->WriteInteger(NASTAVENI, key, value);
}

void WriteBool(const QString &key, bool value)
{
    SettingsFile->WriteBool(NASTAVENI, key, value);
}

// The texts from..to, each at least 'width' digits long ("00" to "59").
QStringList Numbers(int from, int to, int width = 1)
{
    QStringList texts;
    for (int n = from; n <= to; ++n)
        texts << QString::number(n).rightJustified(width, u'0');
    return texts;
}

// The hand lengths "0.50" to "1.00", always with ".".
QStringList Lengths()
{
    QStringList texts;
    for (int hundredths = 50; hundredths <= 100; hundredths += 5)
        texts << QString::asprintf("%d.%02d", hundredths / 100, hundredths % 100);
    return texts;
}

// A list whose text the user may type freely or choose from its entries;
// typed texts are not added to the entries.
void MakeEditableList(QComboBox &box, const QStringList &entries, const QString &text)
{
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.addItems(entries);
    box.setCurrentIndex(box.findText(text));
    box.setEditText(text);
}

void MakeScrollBar(QScrollBar &bar, int minimum, int maximum, int position)
{
    bar.setOrientation(Qt::Horizontal);
    bar.setRange(minimum, maximum);
    bar.setSingleStep(1);
    bar.setPageStep(1);
    bar.setValue(position);
}

// Dial style 0 to 3; a negative stored value chooses none, a larger one the last.
int DialStyleItem(int stored)
{
    return stored < 0 ? -1 : std::min(stored, 3);
}

// "5", "05" and "005" show as "05". A text that is no number was stored as it
// stood by OK; it stays as it stands, and loading goes on.
void PadTime(QComboBox &box)
{
    int32_t number = 0;
    if (TryStrToInt(box.currentText(), number) && number < 10)
        box.setEditText(QLatin1Char('0') + QString::number(number));
}

QLabel *Caption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

// A page holding one captioned group box; the group box's grid is returned.
QGridLayout *GroupPage(QWidget *&page, const QString &caption)
{
    page = new QWidget;
    auto *group = new QGroupBox(caption, page);
    (new QVBoxLayout(page))->addWidget(group);
    return new QGridLayout(group);
}

} // namespace

// ---------------------------------------------------------------------------

RadioGroup::RadioGroup(const QString &caption, const QStringList &items) : QGroupBox(caption)
{
    auto *column = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_buttons.addButton(button, i);
        column->addWidget(button);
    }
    connect(&m_buttons, &QButtonGroup::idClicked, this, &RadioGroup::Click);
}

void RadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton *button = m_buttons.button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    m_buttons.setExclusive(false);
    if (QAbstractButton *checked = m_buttons.checkedButton())
        checked->setChecked(false);
    m_buttons.setExclusive(true);
}

bool FileChooser::Execute(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

// ---------------------------------------------------------------------------

TfNastaveni::TfNastaveni()
    : CH2(QStringLiteral("Ciferník:"), {QStringLiteral("Kolečka"), QStringLiteral("Číslice"),
                                         QStringLiteral("Čísla v kolečku"), QStringLiteral("Číslo pod kolečkama")})
{
    setWindowTitle(QStringLiteral("Nastavení..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    move(267, 208);
    createComponents();
    wireHandlers();
    // Creation: the controls hold the stored settings, and MP1 may already be
    // open on the alarm's sound, before the dialog is first shown.
    RunHandler([this] { ini_Load(); });
}

void TfNastaveni::createComponents()
{
    // Each control answers to its own name, as the handlers and keys call it.
    const std::initializer_list<std::pair<QObject *, const char *>> names = {
        {&PageControl1, "PageControl1"}, {&ColorBox1, "ColorBox1"}, {&ColorBox2, "ColorBox2"},
        {&ColorBox3, "ColorBox3"}, {&ColorBox4, "ColorBox4"}, {&ColorBox5, "ColorBox5"}, {&CH8, "CH8"},
        {&sPruhlednost, "sPruhlednost"}, {&lPruhlednost, "lPruhlednost"}, {&CH1, "CH1"}, {&CH3, "CH3"},
        {&CH4, "CH4"}, {&CH5, "CH5"}, {&CH2, "CH2"}, {&pInt, "pInt"}, {&lInt, "lInt"}, {&cFont, "cFont"},
        {&cFontSize, "cFontSize"}, {&lNahled, "lNahled"}, {&sPismo, "sPismo"}, {&lPismo, "lPismo"},
        {&HR1, "HR1"}, {&HR2, "HR2"}, {&MR1, "MR1"}, {&MR2, "MR2"}, {&SR1, "SR1"}, {&SR2, "SR2"},
        {&cKolecka, "cKolecka"}, {&AH, "AH"}, {&AM, "AM"}, {&AS, "AS"}, {&CH6, "CH6"}, {&CH7, "CH7"},
        {&tAlarmText, "tAlarmText"}, {&tFileName, "tFileName"}, {&Button3, "Button3"}, {&MP1, "MP1"},
        {&cZdrimnout, "cZdrimnout"}, {&Button1, "Button1"}, {&Button2, "Button2"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1StringView(name));

    PageControl1.addTab(colourPage(), QStringLiteral("Barva"));
    PageControl1.addTab(otherPage(), QStringLiteral("Ostatní"));
    PageControl1.addTab(fontPage(), QStringLiteral("Písmo"));
    PageControl1.addTab(facePage(), QStringLiteral("Ciferník"));
    PageControl1.addTab(alarmPage(), QStringLiteral("Budík"));

    Button1.setText(QStringLiteral("&OK"));
    Button1.setDefault(true);
    Button2.setText(QStringLiteral("&Storno"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&Button1);
    buttons->addStretch();
    buttons->addWidget(&Button2);
    buttons->addStretch();

    auto *dialog = new QVBoxLayout(this);
    dialog->addWidget(&PageControl1);
    dialog->addLayout(buttons);
}

// One size on every page: a layout that kept fitting the dialog to its
// contents changed its width whenever another page came to the front.
void TfNastaveni::fixSize()
{
    ensurePolished();
    setFixedSize(sizeHint().expandedTo(minimumSizeHint()));
    m_sizeFixed = true;
}

QWidget *TfNastaveni::colourPage()
{
    QWidget *page = nullptr;
    QGridLayout *grid = GroupPage(page, QStringLiteral("Barva:"));
    const std::array<std::pair<ColorBox *, QString>, 5> boxes = {{
        {&ColorBox1, QStringLiteral("Ciferník:")},
        {&ColorBox2, QStringLiteral("Hodinová ručička:")},
        {&ColorBox3, QStringLiteral("Minutová ručička:")},
        {&ColorBox4, QStringLiteral("Sekundová ručička:")},
        {&ColorBox5, QStringLiteral("Pozadí:")},
    }};
    int row = 0;
    for (const auto &[box, caption] : boxes) {
        grid->addWidget(Caption(caption, page), row, 0);
        grid->addWidget(box, row++, 1, 1, 2);
    }
    CH8.setText(QStringLiteral("Průhledné pozadí (Funguje v OS Win 2000 a XP)"));
    grid->addWidget(&CH8, row++, 0, 1, 3);
    MakeScrollBar(sPruhlednost, 0, 255, 200);
    sPruhlednost.setEnabled(false);
    lPruhlednost.setText(QStringLiteral("200"));
    lPruhlednost.setEnabled(false);
    grid->addWidget(&sPruhlednost, row, 0, 1, 2);
    grid->addWidget(&lPruhlednost, row, 2);
    return page;
}

QWidget *TfNastaveni::otherPage()
{
    QWidget *page = nullptr;
    QGridLayout *grid = GroupPage(page, QStringLiteral("Ostatní:"));
    CH1.setText(QStringLiteral("&Vždy navrchu"));
    CH3.setText(QStringLiteral("&Pamatovat si velikost"));
    CH4.setText(QStringLiteral("Pa&matovat si pozici"));
    CH5.setText(QStringLiteral("&Spouštět centrované"));
    auto *checks = new QVBoxLayout;
    for (QCheckBox *check : {&CH1, &CH3, &CH4, &CH5})
        checks->addWidget(check);
    checks->addStretch();
    grid->addLayout(checks, 0, 0, 1, 2);
    CH2.SetItemIndex(0);
    grid->addWidget(&CH2, 0, 2);

    MakeScrollBar(pInt, 1, 1000, 100);
    lInt.setText(QStringLiteral("100"));
    lInt.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(Caption(QStringLiteral("UpDate (ms):"), page), 1, 0);
    grid->addWidget(&lInt, 1, 1);
    grid->addWidget(&pInt, 2, 0, 1, 2);
    return page;
}

QWidget *TfNastaveni::fontPage()
{
    QWidget *page = nullptr;
    QGridLayout *grid = GroupPage(page, QStringLiteral("Písmo"));
    MakeEditableList(cFont, {}, QStringLiteral("Vyberte Písmo"));
    MakeEditableList(cFontSize,
                     {"6", "7", "8", "9", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "30", "32", "34",
                      "40", "48"},
                     QStringLiteral("18"));
    grid->addWidget(Caption(QStringLiteral("Písmo:"), page), 0, 0, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Velikost:"), page), 0, 2);
    grid->addWidget(&cFont, 1, 0, 1, 2);
    grid->addWidget(&cFontSize, 1, 2);

    lNahled.setText(QStringLiteral("Test"));
    lNahled.setFixedSize(121, 58);
    lNahled.setAlignment(Qt::AlignCenter);
    grid->addWidget(&lNahled, 2, 0, 1, 2);

    MakeScrollBar(sPismo, 20, 100, 20);
    sPismo.setEnabled(false);
    lPismo.setText(QStringLiteral("20"));
    lPismo.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lPismo.setEnabled(false);
    grid->addWidget(Caption(QStringLiteral("Pozice písma:"), page), 3, 0);
    grid->addWidget(&lPismo, 3, 1);
    grid->addWidget(&sPismo, 4, 0, 1, 2);
    return page;
}

QWidget *TfNastaveni::facePage()
{
    QWidget *page = nullptr;
    QGridLayout *grid = GroupPage(page, QStringLiteral("Ciferník"));
    const QStringList widths = Numbers(1, 5);
    const std::array<std::tuple<QString, QComboBox *, QComboBox *, int>, 3> hands = {{
        {QStringLiteral("Hodinová ručička"), &HR1, &HR2, 0},
        {QStringLiteral("Minutová ručička"), &MR1, &MR2, 1},
        {QStringLiteral("Sekundová ručička"), &SR1, &SR2, 2},
    }};
    for (const auto &[caption, width, length, place] : hands) {
        MakeEditableList(*width, widths, QStringLiteral("1"));
        MakeEditableList(*length, Lengths(), QStringLiteral("0.75"));
        auto *hand = new QGroupBox(caption, page);
        auto *boxes = new QGridLayout(hand);
        boxes->addWidget(Caption(QStringLiteral("Tloušťka"), hand), 0, 0);
        boxes->addWidget(Caption(QStringLiteral("Délka"), hand), 0, 1);
        boxes->addWidget(width, 1, 0);
        boxes->addWidget(length, 1, 1);
        grid->addWidget(hand, place / 2, place % 2);
    }
    MakeEditableList(cKolecka, Numbers(1, 15), QStringLiteral("5"));
    auto *dots = new QGroupBox(QStringLiteral("Kolečka"), page);
    auto *dotBoxes = new QGridLayout(dots);
    dotBoxes->addWidget(Caption(QStringLiteral("Velikost"), dots), 0, 0);
    dotBoxes->addWidget(&cKolecka, 1, 0);
    dotBoxes->setColumnStretch(1, 1);
    grid->addWidget(dots, 1, 1);
    return page;
}

QWidget *TfNastaveni::alarmPage()
{
    QWidget *page = nullptr;
    QGridLayout *grid = GroupPage(page, QStringLiteral("Budík"));
    MakeEditableList(AH, Numbers(0, 23, 2), QStringLiteral("00"));
    MakeEditableList(AM, Numbers(0, 59, 2), QStringLiteral("00"));
    MakeEditableList(AS, Numbers(0, 59, 2), QStringLiteral("00"));
    auto *time = new QHBoxLayout;
    time->addWidget(&AH);
    time->addWidget(Caption(QStringLiteral(":"), page));
    time->addWidget(&AM);
    time->addWidget(Caption(QStringLiteral(":"), page));
    time->addWidget(&AS);
    time->addStretch();
    grid->addWidget(Caption(QStringLiteral("Čas Alarmu:"), page), 0, 0);
    grid->addLayout(time, 1, 0);

    CH6.setText(QStringLiteral("Povoleno"));
    CH7.setText(QStringLiteral("Přehrávat zvuk"));
    grid->addWidget(&CH6, 0, 1, 1, 2);
    grid->addWidget(&CH7, 1, 1, 1, 2);

    tAlarmText.setMaxLength(AlarmTextTypedLimit);
    grid->addWidget(Caption(QStringLiteral("Text Alarmu:"), page), 2, 0);
    grid->addWidget(&tAlarmText, 3, 0, 1, 3);

    Button3.setText(QStringLiteral("..."));
    Button3.setAutoDefault(false);
    Button3.setMaximumWidth(32);
    grid->addWidget(Caption(QStringLiteral("Zvukový soubor:"), page), 4, 0);
    grid->addWidget(&tFileName, 5, 0);
    grid->addWidget(&Button3, 5, 1);
    grid->addWidget(&MP1, 5, 2);
    for (QWidget *control : std::initializer_list<QWidget *>{&AH, &AM, &AS, &CH7, &tAlarmText, &tFileName, &Button3, &MP1})
        control->setEnabled(false);

    MakeEditableList(cZdrimnout, Numbers(2, 9), QStringLiteral("5"));
    auto *snooze = new QHBoxLayout;
    snooze->addWidget(Caption(QStringLiteral("Zdřímnot si na:"), page));
    snooze->addWidget(&cZdrimnout);
    snooze->addWidget(Caption(QStringLiteral("minut."), page));
    snooze->addStretch();
    grid->addLayout(snooze, 6, 0, 1, 3);
    return page;
}

// Every handler runs through Guarded: what it throws reaches the error box.
void TfNastaveni::wireHandlers()
{
    connect(&Button1, &QPushButton::clicked, this, Guarded([this] { Uloz(); }));
    connect(&Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(&Button3, &QPushButton::clicked, this, Guarded([this] { Select_Wave(); }));

    // Position changes, the user's and ini_Load's alike, as the scroll bars report them.
    connect(&pInt, &QScrollBar::valueChanged, this, Guarded([this] { Pis_Int(); }));
    connect(&sPismo, &QScrollBar::valueChanged, this, Guarded([this] { Pismo_pozice(); }));
    connect(&sPruhlednost, &QScrollBar::valueChanged, this, Guarded([this] { Pruhlednost_Show(); }));

    // Check box changes, the user's and ini_Load's alike.
    connect(&CH8, &QCheckBox::toggled, this, Guarded([this] { Pruhlednost(); }));
    connect(&CH6, &QCheckBox::toggled, this, Guarded([this] { CH6_Enabled(); }));
    connect(&CH7, &QCheckBox::toggled, this, Guarded([this] { CH7_Enabled(); }));

    connect(&tAlarmText, &QLineEdit::textEdited, this, Guarded([this] { fitAlarmTextLimit(); }));

    // The user's choices only: ini_Load brings these displays up to date itself.
    connect(&CH2, &RadioGroup::Click, this, Guarded([this] { Pismo_Enab(); }));
    connect(&ColorBox1, &QComboBox::activated, this, Guarded([this] { Do_Nahled(); }));
    for (QComboBox *box : {&cFont, &cFontSize}) {
        connect(box, &QComboBox::activated, this, Guarded([this] { Do_Nahled(); }));
        connect(box->lineEdit(), &QLineEdit::textEdited, this, Guarded([this] { Do_Nahled(); }));
    }
}

// Typing stops at 35 characters, yet a longer stored text is shown whole: the
// field's limit makes room for it and follows it down as the user shortens it.
void TfNastaveni::showAlarmText(const QString &text)
{
    tAlarmText.setMaxLength(std::max(AlarmTextTypedLimit, int(text.size())));
    tAlarmText.setText(text);
}

// A new limit puts the text in again, which sends the cursor to the end and
// forgets the undo steps: the limit changes only when it has to, and the
// cursor goes back to where the user was typing.
void TfNastaveni::fitAlarmTextLimit()
{
    const int limit = std::max(AlarmTextTypedLimit, int(tAlarmText.text().size()));
    if (tAlarmText.maxLength() == limit)
        return;
    const int cursor = tAlarmText.cursorPosition();
    tAlarmText.setMaxLength(limit);
    tAlarmText.setCursorPosition(cursor);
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

// The size is fixed just before the first show, not at creation: laying out
// five pages of text is work that a clock never opening its settings need not do.
void TfNastaveni::setVisible(bool visible)
{
    if (visible && !m_sizeFixed)
        fixSize();
    QDialog::setVisible(visible);
}

// ---------------------------------------------------------------------------

void TfNastaveni::ini_Load()
{
    CH1.setChecked(ReadBool(QStringLiteral("OnTop"), false));
    CH2.SetItemIndex(DialStyleItem(ReadInteger(QStringLiteral("Cifernik"), 0)));
    pInt.setValue(std::clamp(ReadInteger(QStringLiteral("Interval"), 500), 1, 1000));
    loadColours();
    CH3.setChecked(ReadBool(QStringLiteral("Velikost"), false));
    CH4.setChecked(ReadBool(QStringLiteral("Pozice"), false));
    CH5.setChecked(ReadBool(QStringLiteral("Centrovat"), false));
    cFont.setEditText(ReadString(QStringLiteral("Font"), QStringLiteral("Arial")));
    cFontSize.setEditText(IntegerText(QStringLiteral("FontSize"), 16));
    HR1.setEditText(IntegerText(QStringLiteral("TloustkaHod"), 4));
    HR2.setEditText(FloatText(QStringLiteral("DelkaHod"), 0.75));
    MR1.setEditText(IntegerText(QStringLiteral("TloustkaMin"), 2));
    MR2.setEditText(FloatText(QStringLiteral("DelkaMin"), 1.0));
    SR1.setEditText(IntegerText(QStringLiteral("TloustkaSec"), 1));
    SR2.setEditText(FloatText(QStringLiteral("DelkaSec"), 1.0));
    cKolecka.setEditText(IntegerText(QStringLiteral("VelikostKol"), 5));
    CH6.setChecked(ReadBool(QStringLiteral("AlarmPov"), false));
    CH7.setChecked(ReadBool(QStringLiteral("AlarmPlay"), false));
    showAlarmText(ReadString(QStringLiteral("AlarmText"), QStringLiteral("Zvoním")));
    tFileName.setText(ReadString(QStringLiteral("AlarmFile"), DefaultSoundPath()));
    AH.setEditText(ReadString(QStringLiteral("AlarmHod"), QStringLiteral("20")));
    AM.setEditText(ReadString(QStringLiteral("AlarmMin"), QStringLiteral("0")));
    AS.setEditText(ReadString(QStringLiteral("AlarmSec"), QStringLiteral("0")));
    CH8.setChecked(ReadBool(QStringLiteral("Pruhlednost"), false));
    sPruhlednost.setValue(std::clamp(ReadInteger(QStringLiteral("PruhlednostVal"), 200), 0, 255));
    sPismo.setValue(std::clamp(ReadInteger(QStringLiteral("PozicePisma"), 40), 20, 100));
    cZdrimnout.setEditText(ReadString(QStringLiteral("Zdrimnout"), QStringLiteral("5")));

    applyDialStyleRule();
    for (QComboBox *time : {&AH, &AM, &AS})
        PadTime(*time);
    lPruhlednost.setText(QString::number(sPruhlednost.value()));
    applyTranslucencyRule();
    Pismo_pozice();
    Pis_Int();
    Do_Nahled();
    applyAlarmRule();
    openStoredSound();
    // Only the open dialog shows the list: the load at creation leaves it to
    // the load at opening, so that a clock that never opens its settings never
    // reads the whole font catalogue.
    if (isVisible())
        fillFontList();
}

void TfNastaveni::loadColours()
{
    const std::array<std::tuple<ColorBox *, QString, TColor>, 5> colours = {{
        {&ColorBox1, QStringLiteral("BarvaCif"), TColor(0x8000000F)}, // clBtnFace
        {&ColorBox2, QStringLiteral("BarvaHod"), TColor(0x0000FFFF)}, // clYellow
        {&ColorBox3, QStringLiteral("BarvaMin"), TColor(0x0000FFFF)}, // clYellow
        {&ColorBox4, QStringLiteral("BarvaSec"), TColor(0x000000FF)}, // clRed
        {&ColorBox5, QStringLiteral("BarvaPoz"), TColor(0x00000000)}, // clBlack
    }};
    for (const auto &[box, key, defaultColor] : colours)
        box->SetValue(ReadColorSetting(key, defaultColor));
}

// With the alarm's sound on, the player stands ready on the stored file and
// the chooser starts there.
void TfNastaveni::openStoredSound()
{
    if (!CH6.isChecked() || !CH7.isChecked() || !MediaPlayer::IsSoundFile(tFileName.text()))
        return;
    OpenDialog1.FileName = tFileName.text();
    MP1.setFileName(tFileName.text());
    MP1.Open();
}

void TfNastaveni::fillFontList()
{
    const QString text = cFont.currentText();
    QStringList families = QFontDatabase::families();
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    cFont.clear();
    cFont.addItems(families);
    cFont.setCurrentIndex(cFont.findText(text));
    cFont.setEditText(text);
}

void TfNastaveni::Uloz()
{
    WriteBool(QStringLiteral("OnTop"), CH1.isChecked());
    WriteInteger(QStringLiteral("Cifernik"), CH2.ItemIndex());
    WriteInteger(QStringLiteral("Interval"), pInt.value());
    WriteString(QStringLiteral("BarvaCif"), ColorToString(ColorBox1.Value()));
    WriteString(QStringLiteral("BarvaHod"), ColorToString(ColorBox2.Value()));
    WriteString(QStringLiteral("BarvaMin"), ColorToString(ColorBox3.Value()));
    WriteString(QStringLiteral("BarvaSec"), ColorToString(ColorBox4.Value()));
    WriteString(QStringLiteral("BarvaPoz"), ColorToString(ColorBox5.Value()));
    WriteBool(QStringLiteral("Velikost"), CH3.isChecked());
    WriteInteger(QStringLiteral("Width"), fCifernik1->OuterWidth());
    WriteInteger(QStringLiteral("Height"), fCifernik1->OuterHeight());
    WriteBool(QStringLiteral("Pozice"), CH4.isChecked());
    WriteInteger(QStringLiteral("Top"), fCifernik1->OuterTop());
    WriteInteger(QStringLiteral("Left"), fCifernik1->OuterLeft());
    WriteBool(QStringLiteral("Centrovat"), CH5.isChecked());
    WriteString(QStringLiteral("Font"), cFont.currentText());
    WriteString(QStringLiteral("FontSize"), cFontSize.currentText());
    WriteString(QStringLiteral("TloustkaHod"), HR1.currentText());
    WriteString(QStringLiteral("DelkaHod"), HR2.currentText());
    WriteString(QStringLiteral("TloustkaMin"), MR1.currentText());
    WriteString(QStringLiteral("DelkaMin"), MR2.currentText());
    WriteString(QStringLiteral("TloustkaSec"), SR1.currentText());
    WriteString(QStringLiteral("DelkaSec"), SR2.currentText());
    WriteString(QStringLiteral("VelikostKol"), cKolecka.currentText());
    WriteBool(QStringLiteral("AlarmPov"), CH6.isChecked());
    WriteBool(QStringLiteral("AlarmPlay"), CH7.isChecked());
    WriteString(QStringLiteral("AlarmText"), tAlarmText.text());
    WriteString(QStringLiteral("AlarmFile"), tFileName.text());
    WriteString(QStringLiteral("AlarmHod"), AH.currentText());
    WriteString(QStringLiteral("AlarmMin"), AM.currentText());
    WriteString(QStringLiteral("AlarmSec"), AS.currentText());
    WriteBool(QStringLiteral("Pruhlednost"), CH8.isChecked());
    WriteInteger(QStringLiteral("PruhlednostVal"), sPruhlednost.value());
    WriteInteger(QStringLiteral("PozicePisma"), sPismo.value());
    WriteString(QStringLiteral("Zdrimnout"), cZdrimnout.currentText());
    accept();
}

// ---------------------------------------------------------------------------

void TfNastaveni::Pis_Int()
{
    lInt.setText(QString::number(pInt.value()));
}

void TfNastaveni::Pismo_pozice()
{
    lPismo.setText(QString::number(sPismo.value()));
}

void TfNastaveni::Pruhlednost_Show()
{
    lPruhlednost.setText(QString::number(sPruhlednost.value()));
    fCifernik1->SetAlphaBlendValue(sPruhlednost.value());
}

void TfNastaveni::Pruhlednost()
{
    applyTranslucencyRule();
    fCifernik1->SetAlphaBlend(CH8.isChecked());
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
    if (!CH6.isChecked())
        return;
    for (QWidget *control : std::initializer_list<QWidget *>{&tFileName, &Button3, &MP1})
        control->setEnabled(CH7.isChecked());
}

// The preview shows the numerals as the clock face draws them: in the dial colour.
void TfNastaveni::Do_Nahled()
{
    QFont font = lNahled.font();
    font.setFamily(cFont.currentText());
    lNahled.setFont(font);
    const int points = StrToInt(cFontSize.currentText());
    // Qt has no font of zero or fewer points: the preview keeps its size then.
    if (points > 0)
        font.setPointSize(points);
    lNahled.setFont(font);
    QPalette colours = lNahled.palette();
    colours.setColor(QPalette::WindowText, ResolveColor(ColorBox1.Value(), palette()));
    lNahled.setPalette(colours);
}

void TfNastaveni::Select_Wave()
{
    if (!OpenDialog1.Execute(this))
        return;
    tFileName.setText(OpenDialog1.FileName);
    MP1.setFileName(tFileName.text());
    MP1.Open();
}

void TfNastaveni::Button2Click()
{
    reject();
}

// ---------------------------------------------------------------------------

void TfNastaveni::applyDialStyleRule()
{
    const int style = CH2.ItemIndex();
    cFont.setEnabled(style != 0);
    cFontSize.setEnabled(style != 0);
    sPismo.setEnabled(style == 3);
    lPismo.setEnabled(style == 3);
}

void TfNastaveni::applyAlarmRule()
{
    const bool alarm = CH6.isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{&AH, &AM, &AS, &CH7, &tAlarmText})
        control->setEnabled(alarm);
    for (QWidget *control : std::initializer_list<QWidget *>{&tFileName, &Button3, &MP1})
        control->setEnabled(alarm && CH7.isChecked());
}

void TfNastaveni::applyTranslucencyRule()
{
    sPruhlednost.setEnabled(CH8.isChecked());
    lPruhlednost.setEnabled(CH8.isChecked());
}
