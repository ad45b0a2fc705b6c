#include "tests/support/modal_windows.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace zelva::test {

int withModals(const std::function<void()>& body, const std::function<void(QWidget*)>& whileOpen) {
    int opened = 0;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++opened;
            whileOpen(modal);
        }
    });
    watch.start();
    body();
    return opened;
}

int modalsClosedDuring(const std::function<void()>& body) {
    return withModals(body, [](QWidget* modal) { modal->close(); });
}

}  // namespace zelva::test
