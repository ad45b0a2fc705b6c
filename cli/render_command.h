// zelva-render: the run of "Spustit" from the command line, on an offscreen picture.
//   zelva-render [--check] [--explain[=json]] [--column-unit=UNIT] [--trace] [--quiet]
//                [--output FILE] SCRIPT|-
// The working copy goes to the current directory; "-" reads the script from standard input.
// --trace prints every drawing call; --output writes the picture, also after a failed run (see
// PictureOutput for where it goes). Warnings go to standard error unless --quiet; --explain
// prints the listing (see ScriptExplanation); --column-unit=byte counts the columns of both in
// bytes rather than screen columns (ColumnUnit). --check draws no picture unless --output.
// Returns the exit status: 0 success, 1 a failed run (or a picture, trace, listing, help or
// version that could not be written, or a ZELVA_FORCE_KERNEL that cannot be had), 2 a usage error,
// 3 a run with --check that ended well with warnings. Every failure ends here as a message on
// standard error; nothing is thrown. Closed standard descriptors are filled first (see
// standard_streams.h).
#pragma once

namespace zelva {

int runCommandLine(int argc, char* argv[]);

}  // namespace zelva
