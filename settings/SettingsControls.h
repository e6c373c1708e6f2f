#pragma once

#include "platform/toolkit/MediaPlayer.h"
#include "settings/ColorBox.h"
#include "settings/EditableList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <array>

// A captioned group of radio buttons with one item chosen, or none.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(const QString &caption, const QStringList &items);

    // The chosen item, -1 when none is.
    int ItemIndex() const { return m_buttons.checkedId(); }
    // Any index outside the items chooses none.
    void SetItemIndex(int index);
    QRadioButton *Item(int index) const { return qobject_cast<QRadioButton *>(m_buttons.button(index)); }

signals:
    // The user chose an item.
    void Click();

private:
    QButtonGroup m_buttons;
};

// The settings dialog's controls on their five pages, with the OK and Storno
// buttons, in their state at design: made and laid out on the dialog at once.
class SettingsControls
{
public:
    // Typing in the alarm text stops at this many characters.
    static constexpr int AlarmTextTypedLimit = 35;

    // The player, which the dialog keeps for the alarm, goes on the alarm page.
    SettingsControls(QDialog &dialog, MediaPlayer &player);

    // The pages, scrolled where the screen's work area is smaller than they
    // are. Declared before the pages, so that it goes after them.
    QScrollArea Pages;
    // Declared before the controls it holds, so that it goes last.
    QTabWidget PageControl1;

    // Page "Barva".
    ColorBox ColorBox1;
    ColorBox ColorBox2;
    ColorBox ColorBox3;
    ColorBox ColorBox4;
    ColorBox ColorBox5;
    QCheckBox CH8;
    QScrollBar sPruhlednost;
    QLabel lPruhlednost;

    // Page "Ostatní".
    QCheckBox CH1;
    QCheckBox CH3;
    QCheckBox CH4;
    QCheckBox CH5;
    RadioGroup CH2;
    QScrollBar pInt;
    QLabel lInt;

    // Page "Písmo".
    EditableList cFont;
    EditableList cFontSize;
    QLabel lNahled;
    QScrollBar sPismo;
    QLabel lPismo;
    // Whether the computer wakes itself from sleep for the alarm, and why not.
    QLabel lProbuzeni;

    // Page "Ciferník".
    EditableList HR1;
    EditableList HR2;
    EditableList MR1;
    EditableList MR2;
    EditableList SR1;
    EditableList SR2;
    EditableList cKolecka;

    // Page "Budík".
    EditableList AH;
    EditableList AM;
    EditableList AS;
    QCheckBox CH6;
    QCheckBox CH7;
    QLineEdit tAlarmText;
    QLineEdit tFileName;
    QPushButton Button3;
    EditableList cZdrimnout;
    QCheckBox CH9;
    // Monday first.
    std::array<QCheckBox, 7> Dny;

    QPushButton Button1;
    QPushButton Button2;

    // Brings the page that holds the control to the front and gives it the keys.
    void ShowControl(QWidget &control);

private:
    QWidget *colourPage();
    QWidget *otherPage();
    QWidget *fontPage();
    QWidget *facePage();
    QWidget *alarmPage(MediaPlayer &player);
};
