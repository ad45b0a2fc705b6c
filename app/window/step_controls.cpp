#include "app/window/step_controls.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace zelva {

StepControls::StepControls(std::initializer_list<QAction*> actions, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QLatin1String(kStepControlsName));
    // Drawn over the picture: its own background keeps the buttons readable on any drawing.
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);
    for (QAction* action : actions) {
        auto* button = new QToolButton(this);
        button->setObjectName(action->objectName() + QLatin1String("Button"));
        button->setDefaultAction(action);
        // Words, not the style's media icons: those come from the icon theme, whose SVG engine a
        // window that starts fast does not load.
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);  // the keys stay with the window's shortcuts
        if (action->menu()) button->setPopupMode(QToolButton::MenuButtonPopup);
        row->addWidget(button);
    }
}

}  // namespace zelva
