#include "tests/support/window_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

#include "app/view/status_overlay.h"

namespace zelva::test {

bool WindowFixture::open(Wait wait, ScriptedChooser* chooser) {
    scratch_.emplace();
    form_.emplace();
    if (chooser) form_->setScriptChooser(chooser->chooser());
    form_->show();
    return wait == Wait::Active ? QTest::qWaitForWindowActive(&*form_)
                                : QTest::qWaitForWindowExposed(&*form_);
}

void WindowFixture::close() {
    form_.reset();
    scratch_.reset();
}

QColor shownAt(MainWindow& form, int x, int y) { return form.grab().toImage().pixelColor(x, y); }

QPushButton* runButton(MainWindow& form) {
    return form.findChild<QPushButton*>(QLatin1String(kRunButtonName));
}

QAction* action(MainWindow& form, const char* name) {
    return form.findChild<QAction*>(QLatin1String(name));
}

StatusOverlay& strip(MainWindow& form) {
    return *form.findChild<StatusOverlay*>(QLatin1String(kStatusOverlayName));
}

}  // namespace zelva::test
