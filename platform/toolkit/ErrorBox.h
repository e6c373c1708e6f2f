#pragma once

#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <utility>

// The program's one error box: the message, with "." added when it does not
// end in one, under the title "Tikotron", with an error icon and an OK button.
void ShowErrorBox(const QString &message);
// The same box, shown without waiting for its answer: the windows behind it go on.
void OpenErrorBox(const QString &message, QWidget *parent = nullptr);
// A box of the same kind with an information icon, shown without waiting.
void OpenInformationBox(const QString &message, QWidget *parent = nullptr);

// A question of the same kind, shown without waiting: 'yes' runs when it is
// answered "Ano"; "Ne" or closing it does nothing.
void OpenQuestionBox(const QString &message, QWidget *parent, std::function<void()> yes);

// Shows what an event handler threw and lets the program go on.
void ShowException(const std::exception &error);

// Writes what a handler threw to the standard error output, for the times when
// nobody may be there to answer a box (the session ending).
void PrintException(const std::exception &error);

// Runs an event handler; an exception leaving it is shown in the error box,
// or told by 'report'.
template <typename Handler>
void RunHandler(Handler &&handler, void (*report)(const std::exception &) = ShowException)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &error) {
        report(error);
    }
}

// A slot that runs 'handler' through RunHandler, for connect().
template <typename Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)]() { RunHandler(handler); };
}
