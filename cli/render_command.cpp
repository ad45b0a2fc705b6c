#include "cli/render_command.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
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
#include "cli/script_explanation.h"
#include "cli/standard_streams.h"
#include "runner/call_trace.h"
#include "runner/drawing_surface.h"
#include "runner/io_error.h"
#include "runner/runner.h"
#include "runner/stream_reader.h"

namespace zelva {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitWarnings = 3;

// What warnings and the listing call a script read from standard input.
constexpr char kStandardInputName[] = "<stdin>";

// Messages name files by the bytes the user gave, whatever their encoding.
void printError(const std::string& message) {
    const std::string line = "zelva-render: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The help and the version go out whole, or the program says that they could not, as a run
// does for its trace and its listing.
int printOut(const std::string& text, const char* what) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        printError(std::string("cannot write the ") + what);
        return kExitFailure;
    }
    return 0;
}

// Everything else in the program needs memory; printing this does not.
int outOfMemory() {
    std::fputs("zelva-render: Out of memory.\n", stderr);
    return kExitFailure;
}

// Whether the run reads the script as written too: for the warnings (unless --quiet) and
// the listing. A quiet run without them pays nothing for this.
bool explains(const RenderRequest& request) {
    return request.check || !request.quiet || request.explain != RenderRequest::Explain::None;
}

// The run; a failure of the run itself is its message, for after the trace.
std::optional<std::string> runScript(const RenderRequest& request, bool standardInputClosed,
                                     DrawingSurface& surface,
                                     std::optional<ScriptExplanation>& explanation) {
    // The bar takes its line off the terminal when it goes, however the run ends.
    std::optional<ProgressBar> progress;
    if (showsProgress(request.quiet,
                      request.trace || request.explain != RenderRequest::Explain::None,
                      ::isatty(STDERR_FILENO), ::isatty(STDOUT_FILENO))) {
        progress.emplace(stderr);
    }
    RunProgress* const following = progress ? &*progress : nullptr;
    if (explains(request)) {
        explanation.emplace(request.scriptFromStandardInput() ? kStandardInputName : request.script,
                            request.quiet ? nullptr : stderr,
                            request.explain != RenderRequest::Explain::None ? stdout : nullptr,
                            request.explain == RenderRequest::Explain::Json
                                ? ScriptExplanation::Listing::Json
                                : ScriptExplanation::Listing::Text,
                            progress ? &*progress : nullptr);
    }
    // The explanation reads the script in the run's own cleaning pass, as the script is read:
    // standard input can be read only once, and a second read of a file would cost as much
    // again. The working copy alone would not do, as it has lost where each byte stood.
    CleaningPass clean;
    if (explanation) clean = std::ref(*explanation);
    try {
        if (request.scriptFromStandardInput()) {
            // Before the run touches the working copy: there is nothing to copy into it.
            if (standardInputClosed) throw IoError(ioCode::kStandardInputClosed);
            StreamReader script(STDIN_FILENO, request.script);
            script.reportTo(following, RunPass::Cleaning);
            Runner().run(script, surface, following, clean);
        } else {
            Runner().run(request.script, surface, following, clean);
        }
        return std::nullopt;
    } catch (const IoError& error) {
        if (progress) progress->clear();
        return displayText(error.what());
    }
}

// Parse, check where the picture goes, run, write. A failed run still writes what it drew.
int render(const RenderRequest& request, bool standardInputClosed) {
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
        // Standard input is no file that the picture could be written over.
        output.emplace(*request.output,
                       request.scriptFromStandardInput() ? std::string() : request.script);
        if (output->isStandardOutput() && request.trace) {
            throw UsageError("the trace and the picture cannot both go to standard output");
        }
        if (output->isStandardOutput() && request.explain != RenderRequest::Explain::None) {
            throw UsageError("the listing and the picture cannot both go to standard output");
        }
    }
    if (request.trace && request.explain != RenderRequest::Explain::None) {
        throw UsageError("the trace and the listing cannot both go to standard output");
    }

    LazyPicture canvas(pictureModuleFolders(), output && format == PictureFormat::Svg);
    NullSurface nowhere;  // --check with nothing else to show makes no picture
    DrawingSurface& picture =
        request.check && !output ? static_cast<DrawingSurface&>(nowhere) : canvas;
    std::optional<TracingSurface> tracing;
    if (request.trace) tracing.emplace(stdout, &picture);
    DrawingSurface& surface = tracing ? static_cast<DrawingSurface&>(*tracing) : picture;

    std::optional<ScriptExplanation> explanation;
    const std::optional<std::string> runFailure =
        runScript(request, standardInputClosed, surface, explanation);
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
    if (explanation && !explanation->listingWritten()) {
        printError("cannot write the listing");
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
    if (status == 0 && request.check && explanation && explanation->warningCount() > 0) {
        status = kExitWarnings;
    }
    return status;
}

}  // namespace

int runCommandLine(int argc, char* argv[]) {
    const StandardStreams streams = fillClosedStandardStreams();
    try {
        const RenderRequest request = parseCommandLine(argc, argv);
        switch (request.action) {
            case RenderRequest::Action::Help: return printOut(renderHelpText(), "help");
            case RenderRequest::Action::Version:
                return printOut("zelva-render " ZELVA_VERSION "\n", "version");
            case RenderRequest::Action::Render: return render(request, streams.inputClosed);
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
