// zelva-render as the tests run it: the program built beside them, in a child process set up
// by `options` (see run_program.h), with `args` after the program's name.
#pragma once

#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace zelva::test {

ProgramResult render(const std::vector<std::string>& args, const RunOptions& options = {});

// The same run started in the background (see startProgram()).
StartedProgram startRender(const std::vector<std::string>& args, const RunOptions& options = {},
                           ProgramOutput output = {});

}  // namespace zelva::test
