/*
 * Creates the settings dialog's starting state: five tab pages in a scroll area with the two
 * buttons below. The constructor names the controls, lets one builder per page fill a grid
 * obtained from GroupPage, and then lays everything out on the dialog. The controls are members,
 * while captions, group boxes and layouts are allocated here and belong to their Qt parents.
 * Layouts also make the member controls children of those parents, so the members must be
 * destroyed before them. Starting values and disabled states are set here, but nothing in this
 * code links one control to another.
 */
#include "settings/SettingsControls.h"

#include "alarm/AlarmDays.h"
#include "settings/SingleLineText.h"
#include "settings/ValueText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace {

// The texts from..to, each at least 'width' digits long ("00" to "59").
QStringList Numbers(int from, int to, int width = 1)
{
    QStringList texts;
    // Padding never cuts: width 2 turns 7 into "07", while width 1 leaves 10 whole.
    for (int n = from; n <= to; ++n)
        texts << QString::number(n).rightJustified(width, u'0');
    return texts;
}

// The hand lengths "0.50" to "1.00", with the decimal separator of the texts
// the box shows ("0,50" in Czech).
QStringList Lengths()
{
    QStringList texts;
    // Counting in whole hundredths avoids the rounding of repeated 0.05 steps. 75 gives "0" and
    // "75"; 100 gives "1" and a remainder of 0, which needs the padding to become "00". The list
    // has 11 entries.
    for (int hundredths = 50; hundredths <= 100; hundredths += 5)
        texts << QString::number(hundredths / 100) + DecimalSeparator + QString::number(hundredths % 100).rightJustified(2, u'0');
    return texts;
}

// Fills a box that also takes typed text. The box must be editable first, since the validator and
// the edit text belong to its line edit, and the text is set last because changing the index
// rewrites it. A text that is not among the entries gives index -1 and is still shown. NoInsert
// keeps typed text from becoming a new entry.
void MakeEditableList(QComboBox &box, const QStringList &entries, const QString &text)
{
    box.setEditable(true);
    box.setValidator(new SingleLineText(&box));
    box.setInsertPolicy(QComboBox::NoInsert);
    box.addItems(entries);
    box.setCurrentIndex(box.findText(text));
    box.setEditText(text);
}

void MakeScrollBar(QScrollBar &bar, int minimum, int maximum, int position)
{
    bar.setOrientation(Qt::Horizontal);
    // The range goes before the value: a new bar ends at 99, so a position of 200 set first would
    // be cut to 99.
    bar.setRange(minimum, maximum);
    bar.setSingleStep(1);
    bar.setPageStep(1);
    bar.setValue(position);
}

// A screen reader names the control it labels (its buddy) by the caption.
QLabel *Caption(const QString &text, QWidget *parent, QWidget *labelled = nullptr)
{
    auto *caption = new QLabel(text, parent);
    // Without a labelled control the buddy stays null and the caption is plain text, as "minut."
    // on the alarm page is.
    caption->setBuddy(labelled);
    return caption;
}

// Qt names a group box inside another by the outer one's title; named by its
// own, it labels its controls for a screen reader.
QGroupBox *InnerGroup(const QString &caption, QWidget *parent)
{
    auto *group = new QGroupBox(caption, parent);
    group->setAccessibleName(caption);
    return group;
}

// A page holding one captioned group box; the group box's grid is returned.
QGridLayout *GroupPage(QWidget *&page, const QString &caption)
{
    // The page has no parent yet; addTab gives it one. Captions made with the page as parent move
    // into the group box when the grid takes them.
    page = new QWidget;
    auto *group = new QGroupBox(caption, page);
    (new QVBoxLayout(page))->addWidget(group);
    return new QGridLayout(group);
}

} // namespace

RadioGroup::RadioGroup(const QString &caption, const QStringList &items) : QGroupBox(caption)
{
    setAccessibleName(caption); // not the title of the group it stands in
    auto *column = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        // The button's id is its position in the items, so ItemIndex and SetItemIndex can pass ids
        // as indexes without a table.
        m_buttons.addButton(button, i);
        column->addWidget(button);
    }
    // idClicked comes from a click, not from setChecked, so SetItemIndex changes the choice
    // without sending Click.
    connect(&m_buttons, &QButtonGroup::idClicked, this, &RadioGroup::Click);
}

void RadioGroup::SetItemIndex(int index)
{
    // Ids start at 0, so -1, or 4 in a group of four, finds no button and goes on to clear the
    // choice.
    if (QAbstractButton *button = m_buttons.button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    m_buttons.setExclusive(false);
    if (QAbstractButton *checked = m_buttons.checkedButton())
        checked->setChecked(false);
    // Exclusive again, so that the next choice clears the one before it. Until then checkedId
    // gives -1.
    m_buttons.setExclusive(true);
}

// CH2 is made in the initializer list because RadioGroup has no default constructor; its captions
// are fixed from here on, and the item order gives the meaning of its index.
SettingsControls::SettingsControls(QDialog &dialog, MediaPlayer &player)
    : CH2(QStringLiteral("Ciferník:"), {QStringLiteral("Kolečka"), QStringLiteral("Číslice"),
                                         QStringLiteral("Čísla v kolečku"), QStringLiteral("Číslo pod kolečkama")})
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
        {&tAlarmText, "tAlarmText"}, {&tFileName, "tFileName"}, {&Button3, "Button3"},
        {&cZdrimnout, "cZdrimnout"}, {&CH9, "CH9"}, {&Button1, "Button1"}, {&Button2, "Button2"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1StringView(name));
    // The names run from "Dny0" for Monday to "Dny6" for Sunday.
    for (int day = 0; day < int(Dny.size()); ++day)
        Dny[day].setObjectName(QStringLiteral("Dny%1").arg(day));

    // The order of these calls is the order of the tabs. Each builder returns a parentless page,
    // which the tab widget then owns.
    PageControl1.addTab(colourPage(), QStringLiteral("Barva"));
    PageControl1.addTab(otherPage(), QStringLiteral("Ostatní"));
    PageControl1.addTab(fontPage(), QStringLiteral("Písmo"));
    PageControl1.addTab(facePage(), QStringLiteral("Ciferník"));
    PageControl1.addTab(alarmPage(player), QStringLiteral("Budík"));

    Button1.setText(QStringLiteral("&OK"));
    // Enter presses the default button when the focused control does not use the key itself.
    Button1.setDefault(true);
    Button2.setText(QStringLiteral("&Storno"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(&Button1);
    buttons->addStretch();
    buttons->addWidget(&Button2);
    buttons->addStretch();

    // The tabs grow with the dialog, and scroll bars appear only once the area is smaller than the
    // tabs' least size.
    Pages.setWidgetResizable(true);
    Pages.setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership and would delete the tabs. As a member declared later, the
    // tab widget is destroyed first and leaves its parent, so it is not deleted twice.
    Pages.setWidget(&PageControl1);
    auto *column = new QVBoxLayout(&dialog);
    column->addWidget(&Pages);
    column->addLayout(buttons);
}

void SettingsControls::ShowControl(QWidget &control)
{
    // The page is found by ancestry, so a control inside an inner group box is found too, and no
    // table needs care when controls move. Button1 and Button2 are on no page: for them the tab
    // stays and only the focus changes.
    for (int page = 0; page < PageControl1.count(); ++page)
        if (PageControl1.widget(page)->isAncestorOf(&control))
            PageControl1.setCurrentIndex(page);
    // Focus follows the page change, since a control on a hidden page cannot take the keys.
    control.setFocus();
}

QWidget *SettingsControls::colourPage()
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
        // Caption and box share a row, and only the second call advances it: the five colours take
        // rows 0 to 4, CH8 row 5 and the bar row 6.
        grid->addWidget(Caption(caption, page, box), row, 0);
        grid->addWidget(box, row++, 1, 1, 2);
    }
    CH8.setText(QStringLiteral("Průhledné pozadí (Funguje v OS Win 2000 a XP)"));
    grid->addWidget(&CH8, row++, 0, 1, 3);
    MakeScrollBar(sPruhlednost, 0, 255, 200);
    sPruhlednost.setEnabled(false);
    // Written by hand to match the bar's starting position; a new start value has to be changed in
    // both places.
    lPruhlednost.setText(QStringLiteral("200"));
    lPruhlednost.setEnabled(false);
    // No caption has this bar as its buddy, so it carries its name itself.
    sPruhlednost.setAccessibleName(QStringLiteral("Průhlednost"));
    grid->addWidget(&sPruhlednost, row, 0, 1, 2);
    grid->addWidget(&lPruhlednost, row, 2);
    return page;
}

QWidget *SettingsControls::otherPage()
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
    // The stretch takes the spare height, so the check boxes stay together at the top beside the
    // radio group.
    checks->addStretch();
    grid->addLayout(checks, 0, 0, 1, 2);
    // Without this the group would start with no item chosen and ItemIndex would give -1.
    CH2.SetItemIndex(0);
    grid->addWidget(&CH2, 0, 2);

    // The least position is 1, so the bar cannot yield an interval of 0 ms.
    MakeScrollBar(pInt, 1, 1000, 100);
    lInt.setText(QStringLiteral("100"));
    lInt.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(Caption(QStringLiteral("UpDate (ms):"), page, &pInt), 1, 0);
    grid->addWidget(&lInt, 1, 1);
    grid->addWidget(&pInt, 2, 0, 1, 2);
    return page;
}

QWidget *SettingsControls::fontPage()
{
    QWidget *page = nullptr;
    QGridLayout *grid = GroupPage(page, QStringLiteral("Písmo"));
    // The list is empty here and the text is a prompt, so the box starts at index -1 with a text
    // that is no font's name.
    MakeEditableList(cFont, {}, QStringLiteral("Vyberte Písmo"));
    MakeEditableList(cFontSize,
                     {"6", "7", "8", "9", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "30", "32", "34",
                      "40", "48"},
                     QStringLiteral("18"));
    grid->addWidget(Caption(QStringLiteral("Písmo:"), page, &cFont), 0, 0, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Velikost:"), page, &cFontSize), 0, 2);
    grid->addWidget(&cFont, 1, 0, 1, 2);
    grid->addWidget(&cFontSize, 1, 2);

    lNahled.setText(QStringLiteral("Test"));
    // The fixed size keeps the page's layout still whatever font the label is given.
    lNahled.setFixedSize(121, 58);
    lNahled.setAlignment(Qt::AlignCenter);
    grid->addWidget(&lNahled, 2, 0, 1, 2);

    MakeScrollBar(sPismo, 20, 100, 20);
    sPismo.setEnabled(false);
    lPismo.setText(QStringLiteral("20"));
    lPismo.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lPismo.setEnabled(false);
    grid->addWidget(Caption(QStringLiteral("Pozice písma:"), page, &sPismo), 3, 0);
    grid->addWidget(&lPismo, 3, 1);
    grid->addWidget(&sPismo, 4, 0, 1, 2);
    return page;
}

QWidget *SettingsControls::facePage()
{
    QWidget *page = nullptr;
    QGridLayout *grid = GroupPage(page, QStringLiteral("Ciferník"));
    const QStringList widths = Numbers(1, 5);
    const QStringList lengths = Lengths();
    const std::array<std::tuple<QString, QComboBox *, QComboBox *, int>, 3> hands = {{
        {QStringLiteral("Hodinová ručička"), &HR1, &HR2, 0},
        {QStringLiteral("Minutová ručička"), &MR1, &MR2, 1},
        {QStringLiteral("Sekundová ručička"), &SR1, &SR2, 2},
    }};
    // The place gives the cell in two columns: 0 goes to row 0, column 0; 1 to row 0, column 1; 2
    // to row 1, column 0. The dots' group below fills the fourth cell, row 1, column 1, so a
    // fourth hand would collide with it.
    for (const auto &[caption, width, length, place] : hands) {
        MakeEditableList(*width, widths, QStringLiteral("1"));
        // Taken from the list so that its decimal separator matches the entries. Entry 5 is 50 + 5
        // × 5 hundredths; another start or step in Lengths would shift it.
        MakeEditableList(*length, lengths, lengths.at(5)); // 0.75
        QGroupBox *hand = InnerGroup(caption, page);
        auto *boxes = new QGridLayout(hand);
        // The group box names the hand, the caption what of it.
        boxes->addWidget(Caption(QStringLiteral("Tloušťka"), hand, width), 0, 0);
        boxes->addWidget(Caption(QStringLiteral("Délka"), hand, length), 0, 1);
        // The short captions repeat for each hand, so the accessible name joins the hand and the
        // measure.
        width->setAccessibleName(caption + QStringLiteral(" – tloušťka"));
        length->setAccessibleName(caption + QStringLiteral(" – délka"));
        boxes->addWidget(width, 1, 0);
        boxes->addWidget(length, 1, 1);
        grid->addWidget(hand, place / 2, place % 2);
    }
    MakeEditableList(cKolecka, Numbers(1, 15), QStringLiteral("5"));
    QGroupBox *dots = InnerGroup(QStringLiteral("Kolečka"), page);
    auto *dotBoxes = new QGridLayout(dots);
    dotBoxes->addWidget(Caption(QStringLiteral("Velikost"), dots, &cKolecka), 0, 0);
    dotBoxes->addWidget(&cKolecka, 1, 0);
    // An empty second column takes the spare width, which keeps the box from stretching across the
    // group.
    dotBoxes->setColumnStretch(1, 1);
    grid->addWidget(dots, 1, 1);
    return page;
}

QWidget *SettingsControls::alarmPage(MediaPlayer &player)
{
    QWidget *page = nullptr;
    QGridLayout *grid = GroupPage(page, QStringLiteral("Budík"));
    // The two-digit width makes the starting "00" an entry of the list; with width 1 the first
    // entry would be "0" and no entry would be selected.
    MakeEditableList(AH, Numbers(0, 23, 2), QStringLiteral("00"));
    MakeEditableList(AM, Numbers(0, 59, 2), QStringLiteral("00"));
    MakeEditableList(AS, Numbers(0, 59, 2), QStringLiteral("00"));
    auto *time = new QHBoxLayout;
    // On Linux Qt names a list by the text it holds, whatever its accessible
    // name: a screen reader tells it by its labels. The separators before the
    // minutes and the seconds label them, read by what they stand for.
    const std::array<std::pair<EditableList *, QString>, 3> fields = {{
        {&AH, QStringLiteral("hodiny")},
        {&AM, QStringLiteral("minuty")},
        {&AS, QStringLiteral("sekundy")},
    }};
    for (const auto &[field, name] : fields) {
        field->setAccessibleName(name);
        // The hours have no separator before them; the "Čas Alarmu:" caption further down is their
        // label.
        if (field != &AH) {
            QLabel *separator = Caption(QStringLiteral(":"), page, field);
            separator->setAccessibleName(name);
            time->addWidget(separator);
        }
        time->addWidget(field);
    }
    time->addStretch();
    grid->addWidget(Caption(QStringLiteral("Čas Alarmu:"), page, &AH), 0, 0);
    grid->addLayout(time, 1, 0);

    CH6.setText(QStringLiteral("Povoleno"));
    CH7.setText(QStringLiteral("Přehrávat zvuk"));
    grid->addWidget(&CH6, 0, 1, 1, 2);
    grid->addWidget(&CH7, 1, 1, 1, 2);

    // While this limit stands, QLineEdit also cuts a longer text set from code to 35 characters.
    tAlarmText.setMaxLength(AlarmTextTypedLimit);
    tAlarmText.setValidator(new SingleLineText(&tAlarmText));
    tFileName.setValidator(new SingleLineText(&tFileName));
    grid->addWidget(Caption(QStringLiteral("Text Alarmu:"), page, &tAlarmText), 2, 0);
    grid->addWidget(&tAlarmText, 3, 0, 1, 3);

    Button3.setText(QStringLiteral("..."));
    // Push buttons in a dialog are auto-default and take Enter while focused; switched off, Enter
    // stays with the dialog's default button.
    Button3.setAutoDefault(false);
    Button3.setMaximumWidth(32);
    // The dots on the button tell a screen reader nothing, so it gets a spoken name.
    Button3.setAccessibleName(QStringLiteral("Vybrat zvukový soubor"));
    player.PlayButton.setAccessibleName(QStringLiteral("Přehrát zvuk"));
    player.StopButton.setAccessibleName(QStringLiteral("Zastavit zvuk"));
    grid->addWidget(Caption(QStringLiteral("Zvukový soubor:"), page, &tFileName), 4, 0);
    grid->addWidget(&tFileName, 5, 0);
    grid->addWidget(&Button3, 5, 1);
    grid->addWidget(&player, 5, 2);
    // These start disabled, while CH6 and the snooze box stay usable. Disabling the player
    // disables the buttons inside it too. The list type is spelled out because the pointers have
    // different types, from which none could be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{&AH, &AM, &AS, &CH7, &tAlarmText, &tFileName, &Button3, &player})
        control->setEnabled(false);

    MakeEditableList(cZdrimnout, Numbers(2, 9), QStringLiteral("5"));
    auto *snooze = new QHBoxLayout;
    snooze->addWidget(Caption(QStringLiteral("Zdřímnot si na:"), page, &cZdrimnout));
    snooze->addWidget(&cZdrimnout);
    snooze->addWidget(Caption(QStringLiteral("minut."), page));
    snooze->addStretch();
    grid->addLayout(snooze, 6, 0, 1, 3);

    CH9.setText(QStringLiteral("Budit pravidelně"));
    CH9.setEnabled(false);
    auto *days = new QHBoxLayout;
    days->addWidget(&CH9);
    // One index serves both the check boxes and AlarmDays::Names, so the two must keep the same
    // order, Monday first.
    for (int day = 0; day < int(Dny.size()); ++day) {
        Dny[day].setText(AlarmDays::Names[day]);
        Dny[day].setEnabled(false);
        days->addWidget(&Dny[day]);
    }
    days->addStretch();
    grid->addLayout(days, 7, 0, 1, 3);

    lProbuzeni.setWordWrap(true);
    // Plain text, so that a "<" or "&" in a message is shown as it is and not read as markup.
    lProbuzeni.setTextFormat(Qt::PlainText);
    grid->addWidget(&lProbuzeni, 8, 0, 1, 3);
    return page;
}
