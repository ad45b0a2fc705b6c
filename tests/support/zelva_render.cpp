#include "tests/support/zelva_render.h"

namespace zelva::test {

ProgramResult render(const std::vector<std::string>& args, const RunOptions& options) {
    std::vector<std::string> argv{ZELVA_RENDER};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, options);
}

}  // namespace zelva::test
