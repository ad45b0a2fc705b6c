/*
 * Reads the fix-it lines out of a program's error output and edits a script with them. fixItsIn
 * keeps the order of the lines and applied walks it backwards, so the fixes must stand in
 * ascending order without overlapping.
 */
#include "tests/support/fix_its.h"

#include <cstdio>
#include <sstream>

#include <gtest/gtest.h>

namespace zelva::test {

namespace {

// The byte offset of a line and column.
std::size_t offsetOf(const std::string& script, int line, int column) {
    std::size_t offset = 0;
    for (int i = 1; i < line; ++i) offset = script.find('\n', offset) + 1;
    return offset + std::size_t(column - 1);
}

}  // namespace

std::vector<FixIt> fixItsIn(const std::string& err) {
    std::vector<FixIt> fixes;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("fix-it:", 0) != 0) continue;
        FixIt fix;
        const std::size_t range = line.find(":{");
        EXPECT_EQ(std::sscanf(line.c_str() + range, ":{%d:%d-%d:%d}", &fix.fromLine,
                              &fix.fromColumn, &fix.toLine, &fix.toColumn),
                  4)
            << line;
        const std::size_t text = line.find("}:\"", range);
        // The 4 are the three characters of the separator and the closing quote, which must be the
        // line's last character.
        fix.text = line.substr(text + 3, line.size() - text - 4);
        fixes.push_back(fix);
    }
    return fixes;
}

std::string applied(std::string script, const std::vector<FixIt>& fixes) {
    // From the last on, so that the places of the others stay as they were.
    for (auto it = fixes.rbegin(); it != fixes.rend(); ++it) {
        const std::size_t from = offsetOf(script, it->fromLine, it->fromColumn);
        const std::size_t to = offsetOf(script, it->toLine, it->toColumn);
        script.replace(from, to - from, it->text);
    }
    return script;
}

}  // namespace zelva::test
