#include "runner/diagnostics/explainer.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "runner/cleaning/cleaning_tap.h"
#include "runner/diagnostics/broken_invariant.h"
#include "runner/diagnostics/fix_it_guard.h"
#include "runner/drawing/drawing_surface.h"
#include "runner/language/command_reader.h"

namespace zelva {

namespace {

// How many warnings of the notes between two commands the finder makes before they are placed
// and handed out.
constexpr std::size_t kWarningsAtOnce = 256;

}  // namespace

// The explaining both ways share: the reading of the working copy's bytes, the warnings found
// on the way and their places in the script as written. Where the kept bytes and the notes come
// from, and how the sweep gets to a place, is each way's own (ScriptAsWritten, RunWorkingCopy).
class Explainer::Impl {
public:
    Impl(Turtle& turtle, ColumnUnit unit)
        : sweep_(unit), unit_(unit), finder_(notes_), listener_{*this}, turtle_(turtle) {
        lines_.impl = this;
    }
    virtual ~Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool next(ExplainedCommand& out, DrawingSurface& surface) {
        if (!runNext(surface)) return false;
        describe(out);
        return true;
    }

    bool nextWithWarnings(ExplainedCommand& out, DrawingSurface& surface) {
        while (runNext(surface)) {
            if (!finder_.ready().empty()) {
                describe(out);
                return true;
            }
            forgetPlaces();
        }
        return false;
    }

    void finish(DrawingSurface& surface, const std::function<void(const Warning&)>& warned) {
        ExplainedCommand rest;
        while (next(rest, surface)) {
        }
        // The notes after the last command, a few at a time, each placed as the sweep passes
        // it and let go once handed out: a script that ends in a long run of slips costs no
        // more memory than a short one.
        const std::uint64_t end = reader_->keptCount() + 1;
        while (finder_.passGap(end, kWarningsAtOnce)) handOut(warned);
        handOut(warned);
        finder_.finish(reader_->keptCount());
        passRestOfScript(reader_->keptCount());
        std::vector<Warning> warnings;
        finder_.takeReady(warnings);
        for (Warning& warning : warnings) {
            place(warning);
            warned(warning);
        }
    }

    void handOverEarly(std::function<void(const Warning&)> warned, std::size_t after) {
        early_ = std::move(warned);
        earlyAfter_ = after;
    }

    const TurtleState& turtle() const { return turtle_.state(); }

protected:
    // The reader reads `workingCopy`'s bytes from now on. Each way calls it once, when it has
    // made the source.
    void readFrom(ByteSource& workingCopy) { reader_.emplace(workingCopy, listener_); }
    // Moves the sweep to the kept byte `at`: false when the script has no more bytes (or, read
    // through the tap, when the sweep has passed it at the end of the script).
    bool reach(std::uint64_t at) {
        notes_.fill(at + 1);  // notes handed out one by one: their places are kept as it passes
        while (!sweep_.reachKept(at)) {
            if (!feedMore()) {
                sweepCameShort_ = true;
                return false;
            }
        }
        return true;
    }
    // The sweep takes the next span of the script, when this way feeds it; false when it
    // does not, or at the script's end.
    virtual bool feedMore() = 0;
    // The reading found no command left.
    virtual void readingEnded() = 0;
    // After the last command, `keptCount` kept bytes read: the sweep passes the rest of the
    // script, placing the notes after the last command as it goes.
    virtual void passRestOfScript(std::uint64_t keptCount) = 0;

    // The places in the script as written that a note's warning may point at, kept as the
    // sweep passes them: a seam's end, after its first byte.
    void keepPlacesOf(const ScriptNote& note) {
        if (note.kind == ScriptNote::Kind::Seam) sweep_.keepPlaceOf(note.offset + note.dropped);
    }

    PlaceSweep sweep_;
    NoteQueue notes_;
    // Where a word with capitals begins whose warning is still to be placed: its note came
    // (judged, in the order of the script; a long run of slips makes many) or has not come yet
    // (seen: a few).
    struct Word {
        std::uint64_t start;
        std::uint32_t seenAt;  // how far into it the letter it was seen by stands
    };
    std::deque<Word> judgedWords_;
    std::vector<Word> seenWords_;

private:
    // Hears the reader for the finder, and keeps the places its warnings may point at while
    // their bytes are at hand.
    struct Listener {
        static constexpr bool kHears = true;
        Impl& impl;

        void firstByte(std::uint8_t byte) {
            if (isTrigger(byte)) impl.keepPlaceOfKept(0);
            impl.finder_.firstByte(byte);
        }
        void triggerRead(std::uint8_t trigger, std::uint64_t at) {
            impl.startCommand(at);
            impl.finder_.triggerRead(trigger, at);
        }
        // The places the warnings of a command read byte by byte may point at: its bytes
        // passed over, its numbers' first and last bytes and the bytes that end them.
        void skippedRead(std::uint8_t byte, std::uint64_t at) {
            if (byte != kEndCode) impl.keepPlaceOfKept(at);
            impl.finder_.skippedRead(byte, at);
        }
        void endedEarly(std::uint64_t at) {
            impl.keepPlaceOfKept(at);
            impl.finder_.endedEarly(at);
        }
        // A number's first and last digits are placed as they are read: read through the
        // cleaning tap, the script's bytes before the byte read last may be gone.
        void numberByteRead(std::uint64_t at) {
            if (!impl.inNumber_) {
                impl.inNumber_ = true;
                impl.keepPlaceOfKept(at);
            }
            impl.lastDigitAt_ = at;
            if (impl.reach(at)) impl.lastDigit_ = impl.sweep_.place();
        }
        void numberRead(const NumberRead& number) {
            if (impl.inNumber_) {
                impl.inNumber_ = false;
                impl.knownPlaces_.emplace_back(impl.lastDigitAt_, impl.lastDigit_);
            }
            if (number.end != kEndCode) impl.keepPlaceOfKept(number.endAt);
            impl.finder_.numberRead(number);
        }
        void commandRead(const ReadCommand& command, std::uint64_t lastAt) {
            impl.endCommand(lastAt);
            impl.finder_.commandRead(command, lastAt);
        }
        bool tailWanted() const { return impl.finder_.tailWanted(); }
        bool passedRead(std::uint8_t byte, std::uint64_t at) {
            impl.keepPlaceOfKept(at);
            return impl.finder_.passedRead(byte, at);
        }
        void tailEnded() { impl.finder_.tailEnded(); }
        void endMet() { impl.finder_.endMet(); }
        void gapPassed(std::uint64_t upTo) {
            if (!impl.early_) return;
            if (impl.earlyAfter_ > 0) {
                // The notes of the gap so far, counted before any turns into a warning.
                impl.notes_.fill(upTo);
                if (impl.notes_.notes().size() <= impl.earlyAfter_) return;
            }
            while (impl.finder_.passGap(upTo, kWarningsAtOnce)) impl.handOut(impl.early_);
            impl.handOut(impl.early_);
        }
        bool takesBatch(const MoveBatch&, std::uint64_t, std::uint64_t) { return false; }
        bool takesCommand(const ReadCommand& command, std::uint64_t lastAt) {
            if (!impl.finder_.takesCommand(command, lastAt)) return false;
            impl.placeCommand(command.at, lastAt);
            return true;
        }
    };

    // Hands the calls on to the front end's surface, and keeps the line drawn.
    struct LineCatcher : DrawingSurface {
        void setPenWidth(std::int32_t width) override {
            impl->finder_.penDown();
            next->setPenWidth(width);
        }
        void setPenColor(std::uint32_t bgr) override { next->setPenColor(bgr); }
        void moveTo(std::int32_t x, std::int32_t y) override {
            line.fromX = x;
            line.fromY = y;
            next->moveTo(x, y);
        }
        void lineTo(std::int32_t x, std::int32_t y) override {
            line.toX = x;
            line.toY = y;
            drew = true;
            if (impl->finder_.lineDrawn(line, impl->turtle_.state().penWidth, impl->triggerAt_)) {
                impl->firstOutside_.emplace(impl->triggerAt_, impl->trigger_);
            }
            next->lineTo(x, y);
        }
        Impl* impl = nullptr;
        DrawingSurface* next = nullptr;
        DrawnLine line;
        bool drew = false;
    };

    // Runs the next command; false at the end.
    bool runNext(DrawingSurface& surface) {
        if (ended_) return false;
        if (!started_) {
            started_ = true;
            reader_->readFirstByte();
        }
        if (!reader_->findTrigger()) {
            ended_ = true;
            readingEnded();
            return false;
        }
        lines_.next = &surface;
        lines_.drew = false;
        reader_->readCommand(command_);
        // The bytes passed over after a command that may have ended early belong to it.
        if (finder_.tailWanted()) reader_->findTrigger();
        ++count_;
        runCommand(command_, turtle_, lines_);
        if (command_.command == Command::SetColor) {
            const auto& n = command_.numbers;
            color_ = std::uint32_t(n[0] & 0xFF) << 16 | std::uint32_t(n[1] & 0xFF) << 8 |
                     std::uint32_t(n[2] & 0xFF);  // as colorFromParts() has it
        }
        return true;
    }

    // Places the warnings of notes ready (the finder made them between two commands, or after
    // the last), hands them to `warned` and forgets the places they needed.
    void handOut(const std::function<void(const Warning&)>& warned) {
        if (finder_.ready().empty()) return;
        finder_.takeReady(handed_);
        // The sweep passes them first (each stands before the kept byte of its ref).
        std::uint64_t last = 0;
        for (const Warning& warning : handed_) last = std::max(last, warning.ref.kept);
        reach(last);
        for (Warning& warning : handed_) {
            place(warning);
            warned(warning);
        }
        handed_.clear();
        std::uint64_t before = sweep_.offset();
        if (!notes_.empty()) before = std::min(before, notes_.front().offset);
        if (!judgedWords_.empty()) before = std::min(before, judgedWords_.front().start);
        if (!seenWords_.empty()) before = std::min(before, seenWords_.front().start);
        if (sweep_.anyPlacesKept() && !finder_.holding()) sweep_.forgetPlacesBefore(before);
    }

    // The trigger at `at` is read: its place, and the script's bytes from it on.
    void startCommand(std::uint64_t at) {
        triggerAt_ = at;
        reach(at);
        trigger_ = sweep_.place();
        bytes_.clear();
        triggerSpan_ = sweep_.spans();
        sweep_.hold(trigger_.offset, &bytes_, ExplainedCommand::kMaxBytes);
    }

    // A command read at one go, from `at` to `lastAt`: most often all of it in the span at hand.
    void placeCommand(std::uint64_t at, std::uint64_t lastAt) {
        triggerAt_ = at;
        if (at < sweep_.keptBefore() || !sweep_.stepOverKept(at - sweep_.keptBefore())) {
            reach(at);
        }
        trigger_ = sweep_.place();
        const std::uint64_t spans = sweep_.spans();
        if (sweep_.stepOverKept(lastAt - at) || reach(lastAt)) {
            lastOffset_ = sweep_.offset();
            length_ = lastOffset_ - trigger_.offset + 1;
            bytes_.assign(
                reinterpret_cast<const char*>(sweep_.fedFrom(trigger_.offset).data()),
                std::size_t(std::min<std::uint64_t>(length_, ExplainedCommand::kMaxBytes)));
            return;
        }
        // Past the end of a span: as a command read byte by byte.
        bytes_.clear();
        triggerSpan_ = spans;
        sweep_.hold(trigger_.offset, &bytes_, ExplainedCommand::kMaxBytes);
        endCommand(lastAt);
    }

    // The command's last byte is at `lastAt`: where it ends in the script, and its bytes as
    // written: those of the spans passed meanwhile, then those of the span it ends in.
    void endCommand(std::uint64_t lastAt) {
        std::uint64_t last;
        // Holding on while the sweep gets there: reading the script again, it may pass spans.
        const bool reached = reach(lastAt);
        sweep_.release();
        if (reached) {
            last = sweep_.offset();
            const std::uint64_t from =
                sweep_.spans() == triggerSpan_ ? trigger_.offset : sweep_.spanOffset();
            const std::size_t room =
                ExplainedCommand::kMaxBytes - std::min(ExplainedCommand::kMaxBytes, bytes_.size());
            bytes_.append(reinterpret_cast<const char*>(sweep_.fedFrom(from).data()),
                          std::size_t(std::min<std::uint64_t>(room, last - from + 1)));
        } else {
            // Cut short by the end of the script, which the sweep has passed whole.
            last = sweep_.lastKeptOffset();
        }
        length_ = last - trigger_.offset + 1;
        if (bytes_.size() > length_) bytes_.resize(std::size_t(length_));
        lastOffset_ = last;
    }

    void keepPlaceOfKept(std::uint64_t at) {
        for (const auto& known : knownPlaces_) {
            if (known.first == at) return;
        }
        if (at < sweep_.keptBefore() || !reach(at)) return;
        knownPlaces_.push_back({at, sweep_.place()});
    }

    ScriptPlace placeOf(const PlaceRef& ref) const {
        if (ref.byOffset) return placeOfOffset(ref.offset);
        for (const auto& [at, place] : knownPlaces_) {
            if (at == ref.kept) return place;
        }
        for (const auto& [at, place] : liftPlaces_) {
            if (at == ref.kept) return place;
        }
        if (ref.kept == triggerAt_) return trigger_;  // the trigger of the command read last
        if (firstOutside_ && ref.kept == firstOutside_->first) return firstOutside_->second;
        // The places are kept for every ref a warning is given before it is placed, unless the
        // script ran out first: read again, it may have been cut short since the run, which
        // the run's check of what it reads again finds. The trigger read last stands in.
        if (kChecksInvariants && !sweepCameShort_) {
            throwBrokenInvariant(invariantCode::kPlaceUnknown, "the kept byte", ref.kept);
        }
        return trigger_;
    }

    // The place of the byte at `offset` in the script.
    ScriptPlace placeOfOffset(std::uint64_t offset) const {
        if (const auto place = sweep_.placeKept(offset)) return *place;
        if (sweep_.offset() == offset) return sweep_.place();  // standing at it
        // A word's first byte, passed before the word was seen: by a letter of the word.
        const auto anchored = [&](const Word& word) -> std::optional<ScriptPlace> {
            const auto anchor = sweep_.placeKept(word.start + word.seenAt);
            if (!anchor) return std::nullopt;
            return ScriptPlace{word.start, anchor->line, anchor->column - word.seenAt};
        };
        for (auto at = firstWordAt(offset); at != judgedWords_.end() && at->start == offset; ++at) {
            if (const auto place = anchored(*at)) return *place;
        }
        for (const Word& word : seenWords_) {
            if (word.start != offset) continue;
            if (const auto place = anchored(word)) return *place;
        }
        // The start of the script, where the warnings about the whole run point, is its first
        // line's first column. Any other offset was kept before it was given, unless the script
        // ran out first (see placeOf()); the start stands in.
        if (kChecksInvariants && offset != 0 && !sweepCameShort_) {
            throwBrokenInvariant(invariantCode::kPlaceUnknown, "the offset", offset);
        }
        return {offset, 1, 1};
    }

    void place(Warning& warning) {
        forEachPlace(warning,
                     [this](const PlaceRef& ref, ScriptPlace& place) { place = placeOf(ref); });
        for (FixIt& fix : warning.fixes) endFixPlace(fix, unit_);
        fixIts_.keepApart(warning);
        if (warning.kind == WarningKind::CapitalWord ||
            warning.kind == WarningKind::UpperCaseTrigger ||
            warning.kind == WarningKind::LearnerWord) {
            const std::uint64_t start = warning.ref.offset;
            auto from = firstWordAt(start);
            auto to = from;
            while (to != judgedWords_.end() && to->start == start) ++to;
            judgedWords_.erase(from, to);
            std::erase_if(seenWords_, [&](const Word& word) { return word.start == start; });
        }
    }

    // Describes the command just run, and hands over its warnings.
    void describe(ExplainedCommand& out) {
        out.index = count_;
        out.command = command_.command;
        out.trigger = trigger_;
        out.bytes.swap(bytes_);  // bytes_ is made anew for the next command
        out.length = length_;
        out.bytesCut = length_ > out.bytes.size();
        out.numberCount = command_.numberCount;
        out.numbers = command_.numbers;
        out.after = turtle_.state();
        out.color = color_;
        out.line.reset();
        if (lines_.drew) out.line = lines_.line;
        if (finder_.ready().empty()) {
            out.warnings.clear();
        } else {
            finder_.takeReady(out.warnings);
            for (Warning& warning : out.warnings) place(warning);
        }
        forgetPlaces();
    }

    // The command described is done with: the places its warnings needed are forgotten, but
    // for a pen command that lifts the pen, which a warning at the end of the run may point at.
    void forgetPlaces() {
        if (command_.command == Command::SetPen && command_.numberCount > 0 &&
            command_.numbers[0] <= 0 && !finder_.liftBlocked()) {
            liftPlaces_.assign(knownPlaces_.begin(), knownPlaces_.end());
            liftPlaces_.emplace_back(command_.at, trigger_);
        }
        // The warnings the finder holds point at places of the commands before, and their notes
        // at the triggers of those commands.
        if (finder_.holding()) {
            knownPlaces_.emplace_back(command_.at, trigger_);
        } else {
            knownPlaces_.clear();
        }
        std::uint64_t before = lastOffset_;
        if (!judgedWords_.empty()) before = std::min(before, judgedWords_.front().start);
        for (const Word& word : seenWords_) before = std::min(before, word.start);
        if (sweep_.anyPlacesKept() && !finder_.holding()) sweep_.forgetPlacesBefore(before);
    }

    ColumnUnit unit_;  // of the columns of fix-its
    FixItGuard fixIts_;
    WarningFinder finder_;
    Listener listener_;
    std::optional<CommandReader<Listener>> reader_;

    bool started_ = false;
    bool ended_ = false;
    ReadCommand command_;
    std::uint64_t count_ = 0;
    // The command being read: its trigger, its bytes as written, places its warnings need.
    std::uint64_t triggerAt_ = 0;
    ScriptPlace trigger_;
    std::string bytes_;
    std::uint64_t length_ = 0;
    std::uint64_t lastOffset_ = 0;
    std::uint64_t triggerSpan_ = 0;
    std::vector<std::pair<std::uint64_t, ScriptPlace>> knownPlaces_;
    std::vector<std::pair<std::uint64_t, ScriptPlace>> liftPlaces_;
    std::deque<Word>::iterator firstWordAt(std::uint64_t start) {
        return std::lower_bound(
            judgedWords_.begin(), judgedWords_.end(), start,
            [](const Word& word, std::uint64_t offset) { return word.start < offset; });
    }
    std::deque<Word>::const_iterator firstWordAt(std::uint64_t start) const {
        return std::lower_bound(
            judgedWords_.begin(), judgedWords_.end(), start,
            [](const Word& word, std::uint64_t offset) { return word.start < offset; });
    }
    // Warnings of notes on their way out (handOut), and where they go without a listing.
    std::vector<Warning> handed_;
    std::function<void(const Warning&)> early_;
    std::size_t earlyAfter_ = 0;  // notes that may wait for the command after them
    // The number being read: whether its first digit was placed, and its last digit so far.
    bool inNumber_ = false;
    std::uint64_t lastDigitAt_ = 0;
    ScriptPlace lastDigit_;

    Turtle& turtle_;
    LineCatcher lines_;
    std::optional<std::uint32_t> color_;
    // The trigger of the command that drew the first line wholly outside the picture.
    std::optional<std::pair<std::uint64_t, ScriptPlace>> firstOutside_;
    // The sweep could not reach a kept byte asked for: the script ran out before it.
    bool sweepCameShort_ = false;
};

// Reads the script as written, through a cleaning tap that feeds the sweep and the notes: the
// sweep is always at the span the kept bytes come from.
class Explainer::ScriptAsWritten final : public Explainer::Impl {
public:
    // The shared reading is handed the turtle of this explainer's own, which it only uses
    // once the commands run.
    ScriptAsWritten(ByteSource& script, CharWriter* workingCopy, ColumnUnit unit)
        : Impl(ownTurtle_, unit),
          tap_(script,
               CleaningTap::Taps{workingCopy, [this](const ScriptNote& note) { tapped(note); },
                                 &sweep_, std::size_t(-1), true}) {
        readFrom(tap_);
    }

private:
    // The tap feeds the sweep each span before its kept bytes are read.
    bool feedMore() override { return false; }
    void readingEnded() override { tap_.finish(); }
    // The tap has fed the sweep the whole script.
    void passRestOfScript(std::uint64_t) override {}

    // A note of the cleaning that this explainer does itself.
    void tapped(const ScriptNote& note) {
        // A word's note comes once it is judged, and its warning once the bytes it was judged on
        // are read, maybe commands later: the places of its start and of the letter it was seen
        // by are kept until then.
        // A learner's word: the place of its start is kept as a word's with capitals is, and
        // the finder holds the warnings of the commands inside it until its note comes, or the
        // word is dropped.
        if (note.kind == ScriptNote::Kind::LearnerStart) {
            sweep_.keepPlaceOf(note.offset);
            seenWords_.push_back({note.offset, 0});
            notes_.announceLearner(note.keptAfter);
            return;
        }
        if (note.kind == ScriptNote::Kind::LearnerDropped) {
            notes_.dropLearner(note.keptAfter);
            return;
        }
        if (note.kind == ScriptNote::Kind::WordStart) {
            sweep_.keepPlaceOf(note.offset);
            sweep_.keepPlaceOf(note.offset + note.dropped);
            seenWords_.push_back({note.offset, note.dropped});
            return;
        }
        // A seam inside a word's command: its note comes once the word is judged, maybe after
        // its number is read. It is queued now; the note itself, when it comes, only tells
        // that the word was judged.
        if (note.kind == ScriptNote::Kind::SeamAhead) {
            ScriptNote seam = note;
            seam.kind = ScriptNote::Kind::Seam;
            sweep_.keepPlaceOf(seam.offset);
            notes_.push(seam);
            keepPlacesOf(seam);
            seamsAhead_.push_back(seam.offset);
            return;
        }
        const bool word = note.kind == ScriptNote::Kind::UpperCaseTrigger ||
                          note.kind == ScriptNote::Kind::CapitalWord ||
                          note.kind == ScriptNote::Kind::LearnerWord;
        // A word seen before this note and not judged deserved none; this note judges the
        // word it is of.
        std::erase_if(seenWords_, [&](const Word& each) {
            if (each.start < note.offset) return true;
            if (!word || each.start != note.offset) return false;
            judgedWords_.push_back(each);
            return true;
        });
        if (note.kind == ScriptNote::Kind::Seam) {
            const auto ahead = std::find(seamsAhead_.begin(), seamsAhead_.end(), note.offset);
            if (ahead != seamsAhead_.end()) {
                seamsAhead_.erase(ahead);
                return;
            }
            sweep_.keepPlaceOf(note.offset);
        }
        notes_.push(note);
        keepPlacesOf(note);
    }

    Turtle ownTurtle_;
    std::deque<std::uint64_t> seamsAhead_;  // seams queued before their notes came
    CleaningTap tap_;
};

// Reads a run's working copy; the sweep reads the script again as far as it needs, and each
// note the run's cleaning found is placed as the sweep passes it.
class Explainer::RunWorkingCopy final : public Explainer::Impl {
public:
    RunWorkingCopy(ByteSource& workingCopy, Turtle& turtle, ByteSource& script,
                   std::function<bool(ScriptNote&)> notes, ColumnUnit unit)
        : Impl(turtle, unit), script_(script) {
        notes_.supplyFrom([this, notes = std::move(notes)](ScriptNote& note) {
            if (!notes(note)) return false;
            sweep_.keepPlaceOf(note.offset);
            keepPlacesOf(note);
            // A word's warning comes once the bytes it was judged on are read: its place is
            // kept until then.
            if (note.kind != ScriptNote::Kind::Seam) judgedWords_.push_back({note.offset, 0});
            return true;
        });
        readFrom(workingCopy);
    }

private:
    void readingEnded() override {}
    void passRestOfScript(std::uint64_t keptCount) override {
        notes_.fill(keptCount + 1);
        while (feedMore()) {
        }
    }

    // The sweep takes the next span of the script read again; false at its end.
    bool feedMore() override {
        sweep_.passAll();
        const auto bytes = script_.refill();
        if (bytes.empty()) return false;
        sweep_.feed(bytes);
        return true;
    }

    ByteSource& script_;
};

Explainer::Explainer(ByteSource& script, CharWriter* workingCopy, ColumnUnit unit)
    : impl_(std::make_unique<ScriptAsWritten>(script, workingCopy, unit)) {}

Explainer::Explainer(ByteSource& workingCopy, Turtle& turtle, ByteSource& script,
                     std::function<bool(ScriptNote&)> notes, ColumnUnit unit)
    : impl_(std::make_unique<RunWorkingCopy>(workingCopy, turtle, script, std::move(notes), unit)) {
}
Explainer::~Explainer() = default;

bool Explainer::next(ExplainedCommand& out, DrawingSurface& surface) {
    return impl_->next(out, surface);
}

bool Explainer::nextWithWarnings(ExplainedCommand& out, DrawingSurface& surface) {
    return impl_->nextWithWarnings(out, surface);
}

std::vector<Warning> Explainer::finish(DrawingSurface& surface) {
    std::vector<Warning> warnings;
    impl_->finish(surface, [&](const Warning& warning) { warnings.push_back(warning); });
    return warnings;
}

void Explainer::finish(DrawingSurface& surface, const std::function<void(const Warning&)>& warned) {
    impl_->finish(surface, warned);
}

void Explainer::handOverEarly(std::function<void(const Warning&)> warned, std::size_t after) {
    impl_->handOverEarly(std::move(warned), after);
}

const TurtleState& Explainer::turtle() const { return impl_->turtle(); }

}  // namespace zelva
