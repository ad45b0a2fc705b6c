// StepControls: small buttons for Step, Run slowly and Stop, for the right end of the strip at
// the bottom of the window, so that stepping a script needs neither the context menu nor the
// keys. Each button is its action (QToolButton::setDefaultAction): the action's words, tooltip
// and enabled state, and a click triggers the action itself, never a second way of doing it.
// An action with a menu (Run slowly's speeds) gets the menu on the button's arrow. The parent
// owns it.
#pragma once

#include <initializer_list>

#include <QWidget>

class QAction;

namespace zelva {

inline constexpr char kStepControlsName[] = "stepControls";

class StepControls : public QWidget {
    Q_OBJECT

public:
    // A button for each action, in this order; each named after its action with "Button".
    StepControls(std::initializer_list<QAction*> actions, QWidget* parent);
};

}  // namespace zelva
