#include "cli/render_command.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "canvas/picture_format.h"
#include "cli/call_trace.h"
#include "cli/command_line.h"
#include "cli/lazy_picture.h"
#include "cli/module_folders.h"
#include "cli/picture_output.h"
#include "cli/progress_bar.h"
#include "cli/script_explanation.h"
#include "cli/standard_streams.h"
#include "cli/warning_printer.h"
#include "runner/diagnostics/explaining_run.h"
#include "runner/diagnostics/warning_run.h"
#include "runner/drawing/drawing_surface.h"
#include "runner/files/io_error.h"
#include "runner/files/output_stream.h"
#include "runner/files/stream_reader.h"
#include "runner/places/text_quoting.h"
#include "runner/processor/kernel_level.h"
#include "runner/run/run_passes.h"
#include "runner/run/runner.h"

namespace zelva {

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitWarnings = 3;

// What warnings and the listing call a script read from standard input.
constexpr char kStandardInputName[] = "<stdin>";

// Messages name files by the bytes the user gave, quoted as a terminal shows them: a name may
// hold a line break that forges a line, or an escape sequence.
void printError(std::string_view message, std::string_view after = {}) {
    std::string line = "zelva-render: ";
    appendQuoted(line, message, Quoting::Message);
    line += after;
    line += '\n';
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

// What a run says besides its picture: a failure of the run itself (its message, for after the
// trace), an output that could not be written (its message), and how many warnings there were.
struct RunOutcome {
    std::optional<std::string> failure;
    std::optional<std::string> notWritten;
    std::uint64_t warnings = 0;
};

// The run, with the passes the request asks for. The warnings of a script file are found by the
// run itself and placed afterwards (WarningRun), at almost no cost to it; those of standard
// input, which cannot be read again, and the listing come from explaining the script in the
// run's own read of it (ScriptExplanation).
RunOutcome runScript(const RenderRequest& request, bool standardInputClosed,
                     DrawingSurface& surface) {
    // The bar takes its line off the terminal when it goes, however the run ends.
    std::optional<ProgressBar> progress;
    if (showsProgress(request.quiet,
                      request.trace || request.explain != RenderRequest::Explain::None,
                      ::isatty(STDERR_FILENO), ::isatty(STDOUT_FILENO))) {
        progress.emplace(stderr);
    }
    RunProgress* const following = progress ? &*progress : nullptr;
    const bool fromStandardInput = request.scriptFromStandardInput();
    WarningPrinter printer(fromStandardInput ? kStandardInputName : request.script,
                           request.quiet ? nullptr : stderr, progress ? &*progress : nullptr,
                           request.fixIts);
    const bool warns = !request.quiet || request.check;
    const auto listing =
        request.explain == RenderRequest::Explain::Json   ? ExplanationOutput::Listing::Json
        : request.explain == RenderRequest::Explain::Text ? ExplanationOutput::Listing::Text
                                                          : ExplanationOutput::Listing::None;
    ExplanationOutput explanation(printer, stdout, listing);
    std::optional<ScriptExplanation> explainedAsRead;
    std::optional<ExplainingRun> explaining;
    std::optional<WarningRun> warning;
    RunPasses* passes = nullptr;
    if (fromStandardInput && (explanation.lists() || warns)) {
        passes = &explainedAsRead.emplace(explanation, request.columnUnit);
    } else if (explanation.lists()) {
        passes = &explaining.emplace(
            [&](const ExplainedCommand& command) { explanation.command(command); },
            [&](const Warning& found) { explanation.runWarning(found); }, request.columnUnit);
    } else if (warns) {
        passes = &warning.emplace(WarningPrinter::kMostShown);
    }
    RunOutcome outcome;
    try {
        if (fromStandardInput) {
            // Before the run touches the working copy: there is nothing to copy into it.
            if (standardInputClosed) throw IoError(ioCode::kStandardInputClosed);
            StreamReader script(STDIN_FILENO, request.script);
            script.reportTo(following, RunPass::Cleaning);
            Runner().run(script, surface, following, passes);
        } else {
            Runner().run(request.script, surface, following, passes);
        }
        bool unchanged = true;
        if (explaining) {
            explanation.finish();
            unchanged = explaining->unchanged();
        }
        std::optional<std::string> unplaced;
        if (warning && warning->complete()) {
            try {
                unchanged = warning->place(nullptr, request.columnUnit);
            } catch (const IoError& error) {
                // The run went well: it keeps its outcome, and its warnings go out without places.
                unplaced = displayText(error.what());
                printer.withoutPlaces();
            }
            for (const Warning& found : warning->warnings()) printer.print(found);
            printer.countMore(warning->warningCount() - warning->warnings().size());
        }
        if (!request.quiet && (unplaced || !unchanged)) {
            if (progress) progress->clear();
            printError(unplaced
                           ? request.script + ": the warnings could not be placed: " + *unplaced
                           : request.script +
                                 " changed during the run: its warnings are "
                                 "placed in it as it is now");
        }
    } catch (const IoError& error) {
        if (progress) progress->clear();
        outcome.failure = displayText(error.what());
    } catch (const OutputNotWritten& failure) {
        if (progress) progress->clear();
        outcome.notWritten = failure.what();
    }
    try {
        printer.finish();
    } catch (const OutputNotWritten& failure) {
        // The warnings are what --check is asked for; otherwise they only come with the run.
        if (request.check && !outcome.notWritten) outcome.notWritten = failure.what();
    }
    outcome.warnings = printer.count();
    return outcome;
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

    RunOutcome run = runScript(request, standardInputClosed, surface);
    // The trace of a failed run too, as far as it went; unless the trace is what ended it.
    if (tracing && !run.notWritten) {
        try {
            tracing->flush();
        } catch (const OutputNotWritten& failure) {
            run.notWritten = failure.what();
        }
    }
    int status = 0;
    if (run.failure) {
        printError(*run.failure);
        status = kExitFailure;
    }
    if (run.notWritten) {
        printError(*run.notWritten);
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
    if (status == 0 && request.check && run.warnings > 0) status = kExitWarnings;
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
            case RenderRequest::Action::Render:
                // A kernel the processor lacks ends the program here, not within the run.
                kernelLevel();
                return render(request, streams.inputClosed);
        }
        return 0;
    } catch (const KernelChoiceError& problem) {
        printError(problem.what());
        return kExitFailure;
    } catch (const UsageError& problem) {
        printError(problem.what(), "\n");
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
