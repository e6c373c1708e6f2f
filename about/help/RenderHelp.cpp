// Build-time tool: renders the help document's HTML source into Help.pdf.
// Usage: tikotron_helppdf SOURCE.html OUTPUT.pdf RELEASE-DATE (run on the offscreen platform).
//
// The same source gives the same bytes at every build: the PDF's creation date is
// SOURCE_DATE_EPOCH when set (the reproducible-builds convention), otherwise RELEASE-DATE
// (RFC 2822, as in the package's changelog), never the time of the build.

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QHashSeed>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <cstdio>
#include <optional>

namespace {

QString ReadSource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

std::optional<QDateTime> CreationDate(const char *releaseDate)
{
    if (!qEnvironmentVariableIsEmpty("SOURCE_DATE_EPOCH")) {
        bool ok = false;
        const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
        if (!ok || seconds < 0)
            return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    }
    const QDateTime date = QDateTime::fromString(QString::fromUtf8(releaseDate), Qt::RFC2822Date);
    if (!date.isValid())
        return std::nullopt;
    return date.toUTC();
}

// Qt's PDF writer takes the creation date from the clock and offers no setter. It writes it
// once, in the information dictionary, as "D:" and 14 digits then "Z" for UTC: the digits are
// replaced in place, so that every offset in the cross-reference table stays right.
bool StampCreationDate(QByteArray &pdf, const QDateTime &date)
{
    static const QRegularExpression written(QStringLiteral(R"(/CreationDate \(D:(\d{14})Z\))"));
    const QString text = QString::fromLatin1(pdf);
    QRegularExpressionMatchIterator matches = written.globalMatch(text);
    if (!matches.hasNext())
        return false;
    const QRegularExpressionMatch match = matches.next();
    if (matches.hasNext())
        return false;
    pdf.replace(match.capturedStart(1), match.capturedLength(1),
                date.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
    return true;
}

QByteArray RenderPdf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);

    QBuffer output;
    output.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&output);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("Tikotron"));
        // An unpaginated document is laid out on the writer's pages, with page numbers.
        document.print(&pdf);
    }
    return output.data();
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    // The writer embeds its fonts in the order of a hash table, which follows the hash seed;
    // the date it writes is in UTC only when local time is UTC.
    QHashSeed::setDeterministicGlobalSeed();
    qputenv("TZ", "UTC");
    // Text layout needs the font database, which comes with a GUI application.
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE.html OUTPUT.pdf RELEASE-DATE\n", argv[0]);
        return 2;
    }
    const std::optional<QDateTime> created = CreationDate(argv[3]);
    if (!created) {
        std::fprintf(stderr, "%s: SOURCE_DATE_EPOCH (seconds since 1970) or the release date '%s' (RFC 2822) is not a date\n",
                     argv[0], argv[3]);
        return 2;
    }
    const QString html = ReadSource(QString::fromLocal8Bit(argv[1]));
    if (html.isEmpty()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }

    QByteArray pdf = RenderPdf(html);
    if (!StampCreationDate(pdf, *created)) {
        std::fprintf(stderr, "%s: the PDF writer's creation date is not in the expected form\n", argv[0]);
        return 1;
    }
    if (!WriteFile(QString::fromLocal8Bit(argv[2]), pdf)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
