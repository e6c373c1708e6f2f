#include "about/WebAddress.h"

namespace {

WebAddress Refused(const QString &reason)
{
    return {QUrl(), reason};
}

} // namespace

WebAddress CheckWebAddress(const QString &text)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return Refused(QStringLiteral("Adresa domovské stránky je prázdná."));

    // Strict parsing: blanks and other characters that a browser would quietly
    // mend mean the text was not written as an address.
    QUrl url(address, QUrl::StrictMode);
    // Written by hand without a scheme ("www.example.cz"): a web page all the same.
    if (url.isValid() && url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + address, QUrl::StrictMode);
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    if (url.isValid() && !scheme.isEmpty() && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return Refused(QStringLiteral("Adresa „%1“ nevede na webovou stránku. "
                                      "Otevírám jen adresy začínající http:// nebo https://.")
                           .arg(address));
    if (!url.isValid() || scheme.isEmpty() || url.host().isEmpty())
        return Refused(QStringLiteral("„%1“ není platná webová adresa. "
                                      "Adresa musí obsahovat jméno serveru (například www.example.cz) a žádné mezery.")
                           .arg(address));
    return {url, QString()};
}
