// whenOnScreen: runs an action once a shown window is on screen, that is exposed and painted,
// as soon as the window system says so: at the event loop's next turn when it already is. A
// window that is not exposed within `patience` (no window system to say so) gets the action
// then. The action runs once, from the event loop; it is dropped with the window.
#pragma once

#include <chrono>
#include <functional>

#include <QWidget>

namespace zelva {

inline constexpr std::chrono::milliseconds kOnScreenPatience{5000};

// `window` is shown (it has its native window).
void whenOnScreen(QWidget& window, std::function<void()> action,
                  std::chrono::milliseconds patience = kOnScreenPatience);

}  // namespace zelva
