#pragma once

#include "alarm/AlarmDays.h"
#include "platform/toolkit/MediaPlayer.h"
#include "settings/IniFile.h"
#include "settings/SettingsControls.h"

#include <QDialog>
#include <QHash>

#include <memory>

// The file chooser of the alarm's sound: all files shown, starting at FileName,
// which holds the file chosen last. A cancelled run changes nothing.
struct FileChooser
{
    QString FileName;
    bool Execute(QWidget *parent);
};

// The settings dialog: edits the settings file, never ClockState. Makes its
// controls as it first opens, loads them from the file whenever it opens, and
// writes on OK the keys whose controls the user changed; the main window then
// re-reads the file, however the dialog closed. Needs the main window fCifernik1, whose translucency
// follows the dialog live.
class TfNastaveni : public QDialog
{
    Q_OBJECT

    // Declared before MP1, which goes on a page of the controls: MP1 leaves
    // the page before the controls go.
    std::unique_ptr<SettingsControls> m_controls;
    QString m_wakeAbility;

public:
    TfNastaveni();
    ~TfNastaveni() override;

    // Loads every control from the settings file, then the enabling rules and
    // the dependent displays. A colour text that is no colour loads the default.
    void ini_Load();
    // Writes the keys whose controls changed since loading, and the window's
    // size and place, then closes the dialog; refuses an alarm time that can
    // never ring and a regular alarm of no day.
    void Uloz();
    // The keys of the controls, in their order, with the texts they hold now.
    IniUpdate Values();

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

    // The preview of the alarm's sound. Kept by the dialog, which opens it on
    // the stored sound before the controls exist.
    MediaPlayer MP1;

    FileChooser OpenDialog1;

    // The controls, made and laid out at the first call: as the dialog first
    // opens, or as a test first looks at them.
    SettingsControls &Controls();

    // What the alarm page says of waking the computer from sleep for the alarm.
    void ShowWakeAbility(const QString &text);

    // Makes the controls before the first show.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void wireHandlers(SettingsControls &c);
    void fixSize();

    void showAlarmText(const QString &text);
    void fitAlarmTextLimit();
    void loadColours();
    void openStoredSound();
    void reportSoundError(const QString &fileName, const QString &error);
    void fillFontList();
    void applyDialStyleRule();
    void applyAlarmRule();
    AlarmDays checkedDays();
    void refuseImpossibleTime();
    void refuseUnstorableText();
    void applyTranslucencyRule();

    // The stored sound whose error was shown last, with its time and size: a
    // file that has not changed is not reported again at each opening.
    QString m_reportedSound;
    // The controls' texts as loaded, by key.
    QHash<QString, QString> m_loaded;
};
