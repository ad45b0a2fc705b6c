// The fix-it lines of zelva-render --check --fix-its, read back and applied to the script as
// the tools that apply them do: fix-it:"FILE":{L1:C1-L2:C2}:"TEXT", columns counting bytes,
// the range's end excluded.
#pragma once

#include <string>
#include <vector>

namespace zelva::test {

struct FixIt {
    int fromLine, fromColumn, toLine, toColumn;
    std::string text;
};

// The fix-its in zelva-render's standard error, in their order.
std::vector<FixIt> fixItsIn(const std::string& err);

// `script` with `fixes` applied.
std::string applied(std::string script, const std::vector<FixIt>& fixes);

}  // namespace zelva::test
