// Renders the program's SVG icon into the PNG sizes of the hicolor icon theme,
// each as <folder>/<size>x<size>/apps/tikotron.png, so that desktops that do not
// draw SVG icons (or draw small ones blurred) get a sharp picture at every size.
// Uses Qt's own SVG image plugin, the one the program itself shows its icon with.

#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() < 4) {
        err << "usage: tikotron_icons SVG FOLDER SIZE...\n";
        return 2;
    }
    for (const QString &sizeText : args.mid(3)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size <= 0) {
            err << "not a size: " << sizeText << '\n';
            return 2;
        }
        // A fresh reader for each size: the SVG plugin draws at the scaled size
        // instead of scaling a bitmap.
        QImageReader reader(args[1], "svg");
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (image.isNull()) {
            err << args[1] << ": " << reader.errorString() << '\n';
            return 1;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
        const QString file = folder + QStringLiteral("/tikotron.png");
        if (!QDir().mkpath(folder) || !image.save(file, "png")) {
            err << "cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
