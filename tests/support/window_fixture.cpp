/*
 * Sets up and takes down one window with its two folders, one for settings and one to run in.
 * open() makes the folders before the window, since settings must be redirected before anything
 * reads them, and close() undoes this in reverse. The lookups below search the window's children
 * by object name.
 */
#include "tests/support/window_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "app/view/status_overlay.h"

namespace zelva::test {

bool WindowFixture::open(Wait wait, ScriptedChooser* chooser) {
    settings_.emplace(ScratchDir::Cwd::Keep);
    // Every QSettings made from now on, the window's and Qt's own dialogs', reads and writes here.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings_->path()));
    scratch_.emplace();
    return showForm(wait, chooser);
}

bool WindowFixture::reopen(Wait wait) {
    // The old window is gone before the new one is built; a chooser given to open() is not carried
    // over.
    form_.reset();
    return showForm(wait, nullptr);
}

bool WindowFixture::showForm(Wait wait, ScriptedChooser* chooser) {
    form_.emplace();
    if (chooser) form_->setScriptChooser(chooser->chooser());
    form_->show();
    return wait == Wait::Active ? QTest::qWaitForWindowActive(&*form_)
                                : QTest::qWaitForWindowExposed(&*form_);
}

void WindowFixture::close() {
    form_.reset();
    scratch_.reset();
    settings_.reset();
}

QColor shownAt(MainWindow& form, int x, int y) { return form.grab().toImage().pixelColor(x, y); }

QPushButton* runButton(MainWindow& form) {
    return form.findChild<QPushButton*>(QLatin1String(kRunButtonName));
}

QAction* action(MainWindow& form, const char* name) {
    return form.findChild<QAction*>(QLatin1String(name));
}

StatusOverlay& strip(MainWindow& form) {
    // Needs the strip to exist, whereas runButton() and action() return null when nothing matches.
    return *form.findChild<StatusOverlay*>(QLatin1String(kStatusOverlayName));
}

}  // namespace zelva::test
