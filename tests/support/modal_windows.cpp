#include "tests/support/modal_windows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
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

bool typeAndConfirm(QFileDialog& dialog, const QString& name) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!field || !list) return false;
    // Typing goes to the field, which has the focus, and a name typed there deselects whatever
    // was selected in the list before (the file of an earlier save, say): without the focus,
    // the list is cleared as the typing would.
    // In the folder of the name typed: the dialog, completing what is typed, may select a file
    // of that name in the folder it shows, which a slow listing of a folder left before (or
    // deleted) leaves to chance, and the dialog then gives both.
    const QFileInfo typed(name);
    if (typed.isAbsolute()) dialog.setDirectory(typed.absolutePath());
    list->clearSelection();
    field->setText(name);
    static_cast<QDialog&>(dialog).accept();  // as its Open or Save button does
    return true;
}

}  // namespace zelva::test
