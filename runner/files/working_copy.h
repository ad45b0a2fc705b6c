// The working copy: the cleaned script that a run writes and then interprets, always under this
// name in the current folder. The run makes it; the picture's targets and the diagnostics must
// not be mistaken for it or open it anew.
#pragma once

namespace zelva {

inline constexpr char kWorkingCopyName[] = "specialneupravenysoubor13579.txt";

}  // namespace zelva
