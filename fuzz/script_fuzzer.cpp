// Fuzz target: any bytes as the script of a run, as the button makes it: cleaned into the
// working copy, then interpreted, drawing into a log of calls. Besides crashes, leaks and
// undefined behaviour it catches wrong results, by checking each run against the rules read
// literally: the working copy holds exactly the kept bytes before the first byte 26, and the
// calls and the final turtle are those of the byte-at-a-time reference interpreter, for the
// run and for the explainer, which reads the script as written; and a run that warns finds
// the warnings the explainer finds, at the same places.
// The files live in a private folder on a tmpfs (/dev/shm when there is one), removed at exit.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "runner/cleaning/script_cleaner.h"
#include "runner/diagnostics/explainer.h"
#include "runner/diagnostics/warning_run.h"
#include "runner/drawing/drawing_surface.h"
#include "runner/files/byte_source.h"
#include "runner/language/turtle.h"
#include "runner/run/runner.h"
#include "tests/support/memory_source.h"
#include "tests/support/reference_interpreter.h"

namespace {

using namespace zelva;

constexpr char kScriptName[] = "script.txt";

struct Call {
    char operation;
    std::int64_t first;
    std::int64_t second;
    bool operator==(const Call&) const = default;
};

class CallLog : public DrawingSurface {
public:
    void setPenWidth(std::int32_t width) override { calls.push_back({'w', width, 0}); }
    void setPenColor(std::uint32_t bgr) override { calls.push_back({'c', bgr, 0}); }
    void moveTo(std::int32_t x, std::int32_t y) override { calls.push_back({'m', x, y}); }
    void lineTo(std::int32_t x, std::int32_t y) override { calls.push_back({'l', x, y}); }
    std::vector<Call> calls;
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "script_fuzzer: %s\n", what);
    std::abort();
}

// Both lists side by side, for the one who reads why the fuzzer failed.
void showWarnings(const std::vector<Warning>& run, const std::vector<Warning>& explainer) {
    for (const auto& [who, warnings] :
         {std::pair{"run", &run}, std::pair{"explainer", &explainer}}) {
        for (const Warning& warning : *warnings) {
            std::fprintf(stderr, "%s: %llu:%llu (offset %llu) %s\n", who,
                         static_cast<unsigned long long>(warning.place.line),
                         static_cast<unsigned long long>(warning.place.column),
                         static_cast<unsigned long long>(warning.place.offset),
                         warning.text.c_str());
            for (const Warning& note : warning.notes) {
                std::fprintf(stderr, "%s:   note %llu:%llu %s\n", who,
                             static_cast<unsigned long long>(note.place.line),
                             static_cast<unsigned long long>(note.place.column), note.text.c_str());
            }
        }
    }
}

void writeFile(const char* name, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) fail("cannot write the script");
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put <= 0) fail("cannot write the script");
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    ::close(fd);
}

std::string readFile(const char* name) {
    std::string bytes;
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("the working copy is missing");
    char chunk[65536];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, std::size_t(got));
    ::close(fd);
    return bytes;
}

std::string keptBytesByTheRules(const std::uint8_t* data, std::size_t size) {
    std::string kept;
    for (std::size_t i = 0; i < size && data[i] != kEndCode; ++i) {
        if (isKeptByte(data[i])) kept += char(data[i]);
    }
    return kept;
}

bool sameTurtle(const TurtleState& a, const TurtleState& b) {
    return a.heading == b.heading && a.penWidth == b.penWidth &&
           std::bit_cast<std::uint64_t>(a.posX) == std::bit_cast<std::uint64_t>(b.posX) &&
           std::bit_cast<std::uint64_t>(a.posY) == std::bit_cast<std::uint64_t>(b.posY);
}

std::string folder;
int folderFd = -1;
int startFd = -1;

// The working copy is written to the current folder, but libFuzzer names its own files
// relative to the folder it started in: the private folder is current only during a run.
struct InPrivateFolder {
    InPrivateFolder() {
        if (::fchdir(folderFd) != 0) fail("cannot enter the private folder");
    }
    ~InPrivateFolder() {
        if (::fchdir(startFd) != 0) fail("cannot go back to the starting folder");
    }
};

void removeFolder() {
    ::unlink((folder + "/" + kScriptName).c_str());
    ::unlink((folder + "/" + kWorkingCopyName).c_str());
    ::rmdir(folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern =
        ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/zelva-fuzz-XXXXXX" : "/tmp/zelva-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) fail("cannot make a private folder");
    folder = pattern;
    std::atexit(removeFolder);
    folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    startFd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || startFd < 0) fail("cannot open the private folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InPrivateFolder here;
    writeFile(kScriptName, data, size);

    // One runner for all inputs, as the window has one for all runs.
    static Runner runner;
    CallLog drawn;
    runner.run(kScriptName, drawn);

    const std::string kept = keptBytesByTheRules(data, size);
    if (readFile(kWorkingCopyName) != kept)
        fail("the working copy is not the kept bytes of the script");

    static Turtle reference;
    reference.reset();
    CallLog expected;
    interpretByTheRules(kept, reference, expected);
    if (drawn.calls != expected.calls) fail("the drawing calls differ from the rules'");
    if (!sameTurtle(runner.turtle(), reference.state()))
        fail("the turtle ends elsewhere than by the rules");

    // The explainer reads the script itself, in spans that end anywhere, and must draw the same;
    // each command's bytes are the script's from its trigger on. Columns in either unit.
    const std::string script(reinterpret_cast<const char*>(data), size);
    MemorySource source(script, 1 + size % 61);
    const auto unit = size % 2 == 0 ? ColumnUnit::Display : ColumnUnit::Byte;
    Explainer explainer(source, nullptr, unit);
    CallLog explained;
    ExplainedCommand command;
    std::vector<Warning> explainersWarnings;
    while (explainer.next(command, explained)) {
        if (script.compare(command.trigger.offset, command.bytes.size(), command.bytes) != 0)
            fail("a command's bytes are not the script's at its place");
        for (const Warning& warning : command.warnings) explainersWarnings.push_back(warning);
    }
    for (const Warning& warning : explainer.finish(explained))
        explainersWarnings.push_back(warning);
    // The explainer tells them as it reads; the run, in the order they are shown.
    std::stable_sort(explainersWarnings.begin(), explainersWarnings.end(), beforeInScript);

    // The run that warns finds them as it interprets, and places them afterwards.
    WarningRun warning(std::size_t(-1), 1 + size % 5);
    NullSurface nowhere;
    runner.run(kScriptName, nowhere, nullptr, &warning);
    if (!warning.place(nullptr, unit)) fail("the script changed during the run");
    if (warning.warnings().size() != explainersWarnings.size()) {
        showWarnings(warning.warnings(), explainersWarnings);
        fail("the run warns of other slips than the explainer");
    }
    for (std::size_t i = 0; i < explainersWarnings.size(); ++i) {
        const Warning& a = warning.warnings()[i];
        const Warning& b = explainersWarnings[i];
        if (a.kind != b.kind || a.text != b.text || a.place.offset != b.place.offset ||
            a.place.line != b.place.line || a.place.column != b.place.column) {
            showWarnings(warning.warnings(), explainersWarnings);
            fail("the run places a warning elsewhere than the explainer");
        }
        if (a.notes.size() != b.notes.size() || a.advice != b.advice) {
            showWarnings(warning.warnings(), explainersWarnings);
            fail("the run and the explainer advise or note otherwise");
        }
        for (std::size_t n = 0; n < a.notes.size(); ++n) {
            if (a.notes[n].text != b.notes[n].text ||
                a.notes[n].place.offset != b.notes[n].place.offset ||
                a.notes[n].place.column != b.notes[n].place.column) {
                showWarnings(warning.warnings(), explainersWarnings);
                fail("the run places a note elsewhere than the explainer");
            }
        }
    }
    if (explained.calls != expected.calls) fail("the explainer draws other calls than the rules'");
    if (!sameTurtle(explainer.turtle(), reference.state()))
        fail("the explainer's turtle ends elsewhere than by the rules");
    return 0;
}
