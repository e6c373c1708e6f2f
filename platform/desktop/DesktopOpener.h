#pragma once

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>

// Opens a file or an address in the desktop's program for it through
// "xdg-open", watched without waiting: an opener that cannot start, or that
// ends with an error within Patience, found no program for it, and 'failed'
// runs. One still running by then has handed it over (some openers run the
// viewer until it ends), which counts as success. Each opener lives until its
// process ends, and is never ended by the clock: quitting it leaves the viewer.
class DesktopOpener : public QObject
{
public:
    static constexpr std::chrono::milliseconds Patience{3000};

    static void Open(const QUrl &url, std::function<void()> failed);

    // How many openers are still running, watched or not.
    static int Running();

private:
    explicit DesktopOpener(std::function<void()> failed);
    void ended(bool succeeded);

    QProcess m_process;
    QTimer m_patience;
    std::function<void()> m_failed;
};
