#pragma once

#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The About dialog: the program's name, author and version beside a picture,
// with a button that opens the help document. Its texts and picture are fixed.
class TfOaplikaci : public QDialog
{
    Q_OBJECT

public:
    TfOaplikaci();

    // "&OK", Enter and Esc: closes the dialog.
    void Button1Click();
    // "&Nápověda": opens the help document; the dialog stays open.
    void Button2Click();

    // Decodes 'jpeg' with the JPEG image plugin and shows it stretched in Image1.
    // Bytes that do not decode leave the frame empty and give false.
    bool LoadPicture(const QByteArray &jpeg);

    QLabel Label1;
    QLabel Label2;
    QLabel Label3;
    QLabel Label4;
    QLabel Label5;
    QLabel Label6;
    QLabel Image1;
    QPushButton Button1;
    QPushButton Button2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createComponents();
    void wireHandlers();

    // The picture is decoded as the dialog is first shown: a clock that is only
    // ticking need not hold it, nor the JPEG decoder.
    bool m_pictureLoaded = false;
};
