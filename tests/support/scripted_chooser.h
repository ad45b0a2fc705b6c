// A stand-in for the window's file dialog: it confirms the names it is given, one per run, and
// cancels once none is left. It keeps the names it was offered, which the dialog would show
// pre-filled. Plain C++; nothing throws.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelva::test {

struct ScriptedChooser {
    std::deque<std::optional<std::string>> answers;  // nothing: a cancel
    std::vector<std::string> offered;

    // For MainWindow::setScriptChooser(). It answers from this object, which must outlive it.
    std::function<std::optional<std::string>(const std::string& lastName)> chooser();
};

}  // namespace zelva::test
