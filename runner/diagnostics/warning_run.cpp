#include "runner/diagnostics/warning_run.h"

#include <algorithm>
#include <numeric>

#include "runner/diagnostics/fix_it_guard.h"
#include "runner/diagnostics/warning_finder.h"
#include "runner/drawing/drawing_surface.h"
#include "runner/language/interpreter.h"
#include "runner/places/place_sweep.h"

namespace zelva {

namespace {

// How many warnings of the notes between two commands the finder makes before they are
// handed over.
constexpr std::size_t kWarningsAtOnce = 256;

// Hears the interpreter for the finder and hands over the warnings as they are ready.
template <class Keep>
struct Recorder {
    static constexpr bool kHears = true;

    WarningFinder& finder;
    Keep keep;
    std::uint64_t commandAt = 0;  // the trigger of the command running now
    std::vector<Warning> ready;

    void firstByte(std::uint8_t byte) { finder.firstByte(byte); }
    void triggerRead(std::uint8_t trigger, std::uint64_t at) {
        commandAt = at;
        finder.triggerRead(trigger, at);
    }
    void skippedRead(std::uint8_t byte, std::uint64_t at) { finder.skippedRead(byte, at); }
    void endedEarly(std::uint64_t at) { finder.endedEarly(at); }
    void numberRead(const NumberRead& number) { finder.numberRead(number); }
    void commandRead(const ReadCommand& command, std::uint64_t lastAt) {
        finder.commandRead(command, lastAt);
        handOver();
    }
    bool tailWanted() const { return finder.tailWanted(); }
    bool passedRead(std::uint8_t byte, std::uint64_t at) { return finder.passedRead(byte, at); }
    void endMet() { finder.endMet(); }
    void tailEnded() {
        finder.tailEnded();
        handOver();
    }
    bool takesBatch(const MoveBatch& batch, std::uint64_t, std::uint64_t to) {
        const bool takes = finder.takesBatch(batch.irregular, batch.count > 0, to);
        handOver();
        return takes;
    }
    bool takesCommand(const ReadCommand& command, std::uint64_t lastAt) {
        if (!finder.takesCommand(command, lastAt)) return false;
        commandAt = command.at;
        handOver();
        return true;
    }
    void moveRuns(std::uint64_t at) { commandAt = at; }
    // The warnings of a long run of words with capitals go as they are found, a few at a time.
    void gapPassed(std::uint64_t upTo) {
        while (finder.passGap(upTo, kWarningsAtOnce)) handOverReady();
        handOver();
    }

    void handOver() {
        if (!finder.ready().empty()) handOverReady();
    }
    [[gnu::noinline]] void handOverReady() {
        finder.takeReady(ready);
        for (const Warning& warning : ready) keep(warning);
    }
};

// Hands the calls on to the run's surface, and tells the finder what was drawn.
template <class Listener>
class LineWatch : public DrawingSurface {
public:
    LineWatch(DrawingSurface& next, WarningFinder& finder, const Listener& listener)
        : next_(next), finder_(finder), listener_(listener) {}

    void setPenWidth(std::int32_t width) override {
        width_ = width;
        finder_.penDown();
        next_.setPenWidth(width);
    }
    void setPenColor(std::uint32_t bgr) override { next_.setPenColor(bgr); }
    void moveTo(std::int32_t x, std::int32_t y) override {
        line_.fromX = x;
        line_.fromY = y;
        next_.moveTo(x, y);
    }
    void lineTo(std::int32_t x, std::int32_t y) override {
        line_.toX = x;
        line_.toY = y;
        finder_.lineDrawn(line_, width_, listener_.commandAt);
        next_.lineTo(x, y);
    }

private:
    DrawingSurface& next_;
    WarningFinder& finder_;
    const Listener& listener_;
    std::int32_t width_ = 1;
    DrawnLine line_;
};

}  // namespace

WarningRun::WarningRun(std::size_t mostKept, std::size_t mostNotes)
    : mostKept_(mostKept), script_(mostNotes) {}

void WarningRun::scriptOpened(const CharReader& script) { script_.opened(script); }

void WarningRun::clean(ByteSource& script, CharWriter& workingCopy) {
    script_.clean(script, workingCopy);
}

void WarningRun::workingCopyOpened(const CharReader& workingCopy) {
    if (keepsWorkingCopy_) script_.keepWorkingCopy(workingCopy);
}

void WarningRun::interpret(ByteSource& workingCopy, Turtle& turtle, DrawingSurface& surface) {
    NoteQueue queue;
    queue.supplyFrom(script_.notes());
    WarningFinder finder(queue);
    const auto keep = [this](const Warning& warning) { this->keep(warning); };
    Recorder<decltype(keep)> recorder{finder, keep, 0, {}};
    LineWatch<decltype(recorder)> watch(surface, finder, recorder);
    interpretHeard(workingCopy, turtle, watch, recorder);
    // The notes after the last command; then those about the whole run.
    recorder.gapPassed(script_.keptCount() + 1);
    finder.finish(script_.keptCount());
    recorder.handOver();
    complete_ = true;
}

void WarningRun::keep(const Warning& warning) {
    ++count_;
    if (kept_.size() < mostKept_) kept_.push_back(warning);
}

bool WarningRun::place(RunProgress* progress, ColumnUnit unit) {
    if (kept_.empty()) return true;
    // In the order of their places, those about the whole run among them; so they stay if
    // they cannot be placed. Their fix-its are kept apart in the order the warnings were found,
    // as the explainer, which places each as it is found, keeps them.
    std::vector<std::size_t> byPlace(kept_.size());
    std::iota(byPlace.begin(), byPlace.end(), std::size_t{0});
    std::stable_sort(byPlace.begin(), byPlace.end(), [this](std::size_t a, std::size_t b) {
        return beforeInScript(kept_[a], kept_[b]);
    });
    std::vector<std::size_t> foundAt(kept_.size());  // where each found one now stands
    {
        std::vector<Warning> sorted;
        sorted.reserve(kept_.size());
        for (std::size_t i = 0; i < byPlace.size(); ++i) {
            sorted.push_back(std::move(kept_[byPlace[i]]));
            foundAt[byPlace[i]] = i;
        }
        kept_.swap(sorted);
    }
    const bool unchanged = script_.unchanged();
    ScriptReread script = script_.readAgain();
    // Every place asked for: the warnings', their notes' and their fix-its'.
    std::vector<std::pair<PlaceRef, ScriptPlace*>> wanted;
    for (Warning& warning : kept_) {
        forEachPlace(warning, [&](const PlaceRef& ref, ScriptPlace& place) {
            wanted.emplace_back(ref, &place);
        });
    }
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    script.reportTo(progress, RunPass::Cleaning);
    PlaceSweep sweep(unit);
    bool more = true;
    for (const auto& [ref, place] : wanted) {
        *place = {ref.offset, 1, 1};
        while (more) {
            if (ref.byOffset ? sweep.reachOffset(ref.offset) : sweep.reachKept(ref.kept)) {
                *place = sweep.place();
                break;
            }
            const auto bytes = script.refill();
            more = !bytes.empty();
            sweep.feed(bytes);
        }
    }
    FixItGuard fixIts;
    for (const std::size_t at : foundAt) {
        Warning& warning = kept_[at];
        for (FixIt& fix : warning.fixes) endFixPlace(fix, unit);
        fixIts.keepApart(warning);
    }
    const bool same = script.sameAsRun();
    script.close();
    return unchanged && same;
}

}  // namespace zelva
