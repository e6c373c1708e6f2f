#pragma once

#include <QString>
#include <QUrl>

// The home page that the web command opens when the settings file names none.
// The project has no site of its own yet: the address lies in a domain reserved
// for examples, so that it can never lead to someone else's pages.
inline const QString DefaultHomePage = QStringLiteral("https://tikotron.example/");

// What becomes of an address read from the settings file. Anyone who can write
// the program's folder can change that file, so only a web page is opened: an
// address of another kind (a local file, a script, another program's scheme)
// is refused, with the reason the user is shown.
struct WebAddress
{
    QUrl url;        // the address to open; empty when refused
    QString refusal; // why it is not opened, in the program's words; empty when accepted

    bool accepted() const { return refusal.isEmpty(); }
};

// Judges 'text' (blanks around it do not count): an http or https address with
// a host, written without characters that an address may not hold. A text
// without a scheme is taken as an http address.
WebAddress CheckWebAddress(const QString &text);
