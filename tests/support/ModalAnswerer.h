#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

// Answers the modal dialogs that code under test opens: each one is handed to
// 'answer' (which records what it needs and closes it) as soon as it is shown.
class ModalAnswerer
{
public:
    using Answer = std::function<void(QWidget *)>;

    explicit ModalAnswerer(Answer answer = closeIt) : m_answer(std::move(answer))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            ++m_count;
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                m_texts << box->text();
                m_titles << box->windowTitle();
                m_icons << box->icon();
            }
            m_answer(modal);
        });
        m_poll.start(10);
    }

    static void closeIt(QWidget *modal) { modal->close(); }

    int count() const { return m_count; }
    const QStringList &texts() const { return m_texts; }
    const QStringList &titles() const { return m_titles; }
    const QList<QMessageBox::Icon> &icons() const { return m_icons; }

private:
    Answer m_answer;
    QTimer m_poll;
    int m_count = 0;
    QStringList m_texts;
    QStringList m_titles;
    QList<QMessageBox::Icon> m_icons;
};
