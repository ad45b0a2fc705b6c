/*
 * Runs the program at ZELVA_RENDER, either to its result or in the background; both ways share
 * renderArgv(), so they get the same command line.
 */
#include "tests/support/zelva_render.h"

namespace zelva::test {

namespace {

std::vector<std::string> renderArgv(const std::vector<std::string>& args) {
    // The program comes first, as argv[0]; the caller's arguments follow in order.
    std::vector<std::string> argv{ZELVA_RENDER};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace

ProgramResult render(const std::vector<std::string>& args, const RunOptions& options) {
    return runProgram(renderArgv(args), options);
}

StartedProgram startRender(const std::vector<std::string>& args, const RunOptions& options,
                           ProgramOutput output) {
    return startProgram(renderArgv(args), options, output);
}

}  // namespace zelva::test
