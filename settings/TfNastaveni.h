#pragma once

#include "platform/MediaPlayer.h"
#include "settings/ColorBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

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

// The file chooser of the alarm's sound: all files shown, starting at FileName,
// which holds the file chosen last. A cancelled run changes nothing.
struct FileChooser
{
    QString FileName;
    bool Execute(QWidget *parent);
};

// The settings dialog: edits the settings file, never ClockState. Loads its
// controls from the file when created and whenever it opens, writes all of
// them on OK; the main window then re-reads the file, however the dialog closed.
// Needs the main window fCifernik1, whose translucency follows the dialog live.
class TfNastaveni : public QDialog
{
    Q_OBJECT

public:
    TfNastaveni();

    // Loads every control from the settings file, then the enabling rules and
    // the dependent displays. A colour text that is no colour loads the default.
    void ini_Load();
    // Writes the 35 keys in their order, then closes the dialog.
    void Uloz();

    // The live handlers.
    void Pis_Int();
    void Pismo_pozice();
    void Pruhlednost_Show();
    void Pruhlednost();
    void Pismo_Enab();
    void CH6_Enabled();
    void CH7_Enabled();
    void Do_Nahled();
    void Select_Wave();
    void Button2Click();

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
    QComboBox cFont;
    QComboBox cFontSize;
    QLabel lNahled;
    QScrollBar sPismo;
    QLabel lPismo;

    // Page "Ciferník".
    QComboBox HR1;
    QComboBox HR2;
    QComboBox MR1;
    QComboBox MR2;
    QComboBox SR1;
    QComboBox SR2;
    QComboBox cKolecka;

    // Page "Budík".
    QComboBox AH;
    QComboBox AM;
    QComboBox AS;
    QCheckBox CH6;
    QCheckBox CH7;
    QLineEdit tAlarmText;
    QLineEdit tFileName;
    QPushButton Button3;
    // The program's one sound player: the alarm rings through it as well.
    MediaPlayer MP1;
    QComboBox cZdrimnout;

    QPushButton Button1;
    QPushButton Button2;

    FileChooser OpenDialog1;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createComponents();
    QWidget *colourPage();
    QWidget *otherPage();
    QWidget *fontPage();
    QWidget *facePage();
    QWidget *alarmPage();
    void wireHandlers();
    void fixSize();

    void showAlarmText(const QString &text);
    void fitAlarmTextLimit();
    void loadColours();
    void openStoredSound();
    void fillFontList();
    void applyDialStyleRule();
    void applyAlarmRule();
    void applyTranslucencyRule();

    bool m_sizeFixed = false;
};
