#include "cli/render_command.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "canvas/picture_format.h"
#include "cli/command_line.h"
#include "cli/lazy_picture.h"
#include "cli/module_folders.h"
#include "cli/picture_output.h"
#include "cli/progress_bar.h"
#include "runner/call_trace.h"
#include "runner/io_error.h"
#include "runner/runner.h"

namespace zelva {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Messages name files by the bytes the user gave, whatever their encoding.
void printError(const std::string& message) {
    const std::string line = "zelva-render: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Everything else in the program needs memory; printing this does not.
int outOfMemory() {
    std::fputs("zelva-render: Out of memory.\n", stderr);
    return kExitFailure;
}

// The run; a failure of the run itself is its message, for after the trace.
std::optional<std::string> runScript(const RenderRequest& request, DrawingSurface& surface) {
    // The bar takes its line off the terminal when it goes, however the run ends.
    std::optional<ProgressBar> progress;
    if (showsProgress(request.quiet, request.trace, ::isatty(STDERR_FILENO),
                      ::isatty(STDOUT_FILENO))) {
        progress.emplace(stderr);
    }
    try {
        Runner().run(request.script, surface, progress ? &*progress : nullptr);
        return std::nullopt;
    } catch (const IoError& error) {
        return displayText(error.what());
    }
}

// Parse, check where the picture goes, run, write. A failed run still writes what it drew.
int render(const RenderRequest& request) {
    // Where the picture goes is settled before the run: what is refused is refused before
    // anything is written.
    std::optional<PictureOutput> output;
    auto format = PictureFormat::Png;
    if (request.output) {
        const auto asked = pictureFormatFor(*request.output);
        if (!asked) {
            throw UsageError("cannot tell the picture's format from " + *request.output + ": " +
                             kPictureExtensionsHint);
        }
        format = *asked;
        output.emplace(*request.output, request.script);
        if (output->isStandardOutput() && request.trace) {
            throw UsageError("the trace and the picture cannot both go to standard output");
        }
    }

    LazyPicture canvas(pictureModuleFolders(), output && format == PictureFormat::Svg);
    std::optional<TracingSurface> tracing;
    if (request.trace) tracing.emplace(stdout, &canvas);
    DrawingSurface& surface = tracing ? static_cast<DrawingSurface&>(*tracing) : canvas;

    const std::optional<std::string> runFailure = runScript(request, surface);
    const bool traced = !tracing || tracing->flush();
    int status = 0;
    if (runFailure) {
        printError(*runFailure);
        status = kExitFailure;
    }
    if (!traced) {
        printError("cannot write the trace");
        status = kExitFailure;
    }
    if (output) {
        try {
            const std::string picture = canvas.encode(format);
            output->write({reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size()});
        } catch (const IoError& error) {
            printError("cannot write the picture to " + output->name() + ": " +
                       displayText(error.what()));
            status = kExitFailure;
        }
    }
    return status;
}

}  // namespace

int runCommandLine(int argc, char* argv[]) {
    try {
        const RenderRequest request = parseCommandLine(argc, argv);
        switch (request.action) {
            case RenderRequest::Action::Help:
                std::fputs(renderHelpText().c_str(), stdout);
                return 0;
            case RenderRequest::Action::Version: std::puts("zelva-render " ZELVA_VERSION); return 0;
            case RenderRequest::Action::Render: return render(request);
        }
        return 0;
    } catch (const UsageError& problem) {
        printError(std::string(problem.what()) + "\n");
        std::fputs(renderHelpText().c_str(), stderr);
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        return outOfMemory();
    } catch (const std::exception& failure) {
        // The picture refused before the run, or one that could not be made: not the run's.
        printError(failure.what());
        return kExitFailure;
    }
}

}  // namespace zelva
