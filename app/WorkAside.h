#pragma once

#include <QString>

#include <functional>
#include <mutex>
#include <stop_token>

class QWidget;

// What work aside tells of how far it has come ("best 181 literals, at least
// 171"), from its own thread, for the dialog to show.
class AsideProgressT {
public:
    void Tell(const QString &told)
    {
        const std::scoped_lock locked(lock);
        text = told;
    }
    QString Text() const
    {
        const std::scoped_lock locked(lock);
        return text;
    }

private:
    mutable std::mutex lock;
    QString text;
};

using AsideWorkT = std::function<void(std::stop_token, AsideProgressT &)>;

// Runs `work` on another thread while `owner` keeps painting but takes no
// input. Nearly all work ends within a moment; past that, a modal dialog
// named dlgWorkAside, with `title` and `label` (its "%1" the seconds so
// far, after what the work told of its progress: "best 181 literals, at
// least 171, 3 s"), offers Stop, which asks `work` to stop through its token
// and waits for it to end. What `work` throws is thrown here, after the
// thread ends.
void RunAside(QWidget *owner, const QString &title, const QString &label, const AsideWorkT &work);
