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
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    if (url.isValid() && !scheme.isEmpty() && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return Refused(QStringLiteral("Adresa „%1“ nevede na webovou stránku. "
                                      "Otevírám jen adresy začínající http:// nebo https://.")
                           .arg(address));
    if (!url.isValid() || scheme.isEmpty() || url.host().isEmpty())
        return Refused(QStringLiteral("„%1“ není platná webová adresa. "
                                      "Adresa musí začínat http:// nebo https:// a obsahovat jméno serveru.")
                           .arg(address));
    return {url, QString()};
}
