#pragma once

#include <functional>
#include <stop_token>

class QString;
class QWidget;

// Runs `work` on another thread while `owner` keeps painting but takes no
// input. Nearly all work ends within a moment; past that, a modal dialog
// named dlgWorkAside, with `title` and `label` (its "%1" the seconds so
// far), offers Stop, which asks `work` to stop through its token and waits
// for it to end. What `work` throws is thrown here, after the thread ends.
void RunAside(QWidget *owner, const QString &title, const QString &label,
              const std::function<void(std::stop_token)> &work);
