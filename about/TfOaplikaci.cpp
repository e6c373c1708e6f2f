#include "about/TfOaplikaci.h"

#include "about/HelpAndWeb.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

namespace {

// The picture compiled into the program: 392 × 523 pixels.
const QString PicturePath = QStringLiteral(":/oaplikaci.jpg");

QFont LabelFont()
{
    // Where Comic Sans MS is not installed, a plain sans face stands in: the
    // desktop's own stand-in for it can be a calligraphic italic.
    QFont font;
    font.setFamilies(
        {QStringLiteral("Comic Sans MS"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

void PlaceLabel(QLabel &label, QWidget *dialog, const QString &text, const QRect &designed)
{
    label.setParent(dialog);
    label.setFont(LabelFont());
    label.setText(text);
    label.setGeometry(designed);
}

// The designed width fits the text in Comic Sans MS; a wider stand-in face
// widens the label instead of cutting the text.
void WidenToText(QLabel &label)
{
    label.resize(qMax(label.width(), label.sizeHint().width()), label.height());
}

void PlaceButton(QPushButton &button, QWidget *dialog, const QString &caption, const QRect &designed)
{
    button.setParent(dialog);
    button.setText(caption);
    button.setGeometry(designed);
}

QByteArray ReadPicture()
{
    QFile file(PicturePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TfOaplikaci::TfOaplikaci()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("O Aplikaci"));
    setFixedSize(305, 173);
    move(240, 243);
    createComponents();
    wireHandlers();
}

void TfOaplikaci::showEvent(QShowEvent *event)
{
    // Fitted here, not at creation: measuring text is work that a clock never
    // showing this box need not do.
    for (QLabel *label : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6})
        WidenToText(*label);
    if (!m_pictureLoaded)
        LoadPicture(ReadPicture());
    QDialog::showEvent(event);
}

void TfOaplikaci::createComponents()
{
    PlaceLabel(Label1, this, QStringLiteral("Aplikace:"), {16, 8, 59, 19});
    PlaceLabel(Label2, this, QStringLiteral("Autor:"), {16, 40, 42, 19});
    PlaceLabel(Label3, this, QStringLiteral("Verze:"), {16, 72, 42, 19});
    PlaceLabel(Label4, this, QStringLiteral("Tikotron"), {96, 8, 109, 19});
    PlaceLabel(Label5, this, QStringLiteral("tým Tikotronu"), {96, 40, 91, 19});
    // The version the build gives the whole program.
    PlaceLabel(Label6, this, QStringLiteral(TIKOTRON_VERSION), {96, 72, 58, 19});

    Image1.setParent(this);
    Image1.setGeometry(216, 16, 81, 105);
    Image1.setScaledContents(true);

    PlaceButton(Button1, this, QStringLiteral("&OK"), {72, 136, 75, 25});
    PlaceButton(Button2, this, QStringLiteral("&Nápověda"), {152, 136, 75, 25});
    Button1.setDefault(true);
    setTabOrder(&Button1, &Button2);
}

void TfOaplikaci::wireHandlers()
{
    connect(&Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(&Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TfOaplikaci::Button1Click()
{
    close();
}

void TfOaplikaci::Button2Click()
{
    OpenHelpDocument(this, QCoreApplication::applicationDirPath());
}

bool TfOaplikaci::LoadPicture(const QByteArray &jpeg)
{
    QBuffer source;
    source.setData(jpeg);
    source.open(QIODevice::ReadOnly);
    // The format is named, so the bytes go to the JPEG plugin whatever they hold.
    QImageReader reader(&source, "jpeg");
    const QImage picture = reader.read();
    Image1.setPixmap(QPixmap::fromImage(picture));
    m_pictureLoaded = true;
    return !picture.isNull();
}
