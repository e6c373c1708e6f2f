#pragma once

#include <QValidator>

// Keeps a text box's text on one line: each line break that comes in (a
// pasted CR, LF or CRLF) becomes one space. A settings value holds no line
// break: its file could not keep it.
class SingleLineText : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
