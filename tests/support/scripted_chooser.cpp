/*
 * Answers from a queue held in the object: copies of the callback capture the same `this`, so they
 * share one sequence of answers.
 */
#include "tests/support/scripted_chooser.h"

namespace zelva::test {

std::function<std::optional<std::string>(const std::string&)> ScriptedChooser::chooser() {
    return [this](const std::string& lastName) {
        offered.push_back(lastName);
        if (answers.empty()) return std::optional<std::string>();
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    };
}

}  // namespace zelva::test
