// The modal windows (the file dialog, an error box) that open while a test drives the window.
// A modal window runs an event loop of its own until it is closed, so only a timer armed before
// the action that opens it can see it. The window lets timers run while a script runs too, so
// the timer keeps looking until the action returns. Needs a QApplication.
#pragma once

#include <functional>

class QFileDialog;
class QString;
class QWidget;

namespace zelva::test {

// Runs `whileOpen` on each modal window that opens while `body` runs (closing it is up to
// `whileOpen`). Returns how many opened.
int withModals(const std::function<void()>& body, const std::function<void(QWidget*)>& whileOpen);

// How many modal windows opened while `body` ran; each is closed.
int modalsClosedDuring(const std::function<void()>& body);

// Types `name` into the file dialog's name field, as a user does, and confirms it; false when
// the dialog has no such field. Not selectFile(): it leaves the field alone while the field has
// the focus, and whether it has depends on which window the offscreen platform made active.
bool typeAndConfirm(QFileDialog& dialog, const QString& name);

}  // namespace zelva::test
