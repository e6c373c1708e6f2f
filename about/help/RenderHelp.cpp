// Build-time tool: renders the help document's HTML source into Help.pdf.
// Usage: tikotron_helppdf SOURCE.html OUTPUT.pdf (run on the offscreen platform).

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

QString ReadSource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

int main(int argc, char *argv[])
{
    // Text layout needs the font database, which comes with a GUI application.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.html OUTPUT.pdf\n", argv[0]);
        return 2;
    }
    const QString html = ReadSource(QString::fromLocal8Bit(argv[1]));
    if (html.isEmpty()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }

    QTextDocument document;
    document.setHtml(html);

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    pdf.setCreator(QStringLiteral("Tikotron"));
    // An unpaginated document is laid out on the writer's pages, with page numbers.
    document.print(&pdf);
    return 0;
}
