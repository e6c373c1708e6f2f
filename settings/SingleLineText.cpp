/*
 * Repairs the text in place and accepts it, never refusing input.
 */
#include "settings/SingleLineText.h"

QValidator::State SingleLineText::validate(QString &input, int &pos) const
{
    // Each CRLF loses its CR first, else it would become two spaces.
    for (qsizetype at = input.indexOf(u"\r\n"); at >= 0; at = input.indexOf(u"\r\n", at)) {
        input.remove(at, 1);
        if (pos > at)
            --pos;
    }
    input.replace(u'\r', u' ').replace(u'\n', u' ');
    return Acceptable;
}
