// CleaningTap: the cleaning pass as a ByteSource of the kept bytes. It reads the script a span
// at a time and hands out the span's kept bytes (a span with none is passed over), so that a
// pass over the working copy's bytes (the explainer's CommandReader) runs in the same read of
// the script, also when the script can be read only once (a pipe). On the way, as asked:
//  - the kept bytes go to the working copy, all of them once the tap has ended and finish() ran;
//  - the notes of the script as written (script_notes.h) go to `notes`, each before the kept
//    bytes of its span are handed out;
//  - a SpanListener hears each span of the script (span_listener.h).
// cleanScript() is this tap, with a working copy alone, read to its end. The script's and the
// writer's IoErrors pass through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "runner/cleaning/kept_bytes.h"
#include "runner/cleaning/script_notes.h"
#include "runner/cleaning/span_listener.h"
#include "runner/files/byte_source.h"

namespace zelva {

class CharWriter;

class CleaningTap : public ByteSource {
public:
    struct Taps {
        CharWriter* workingCopy = nullptr;
        std::function<void(const ScriptNote&)> notes;
        SpanListener* spans = nullptr;
        // The most notes handed to `notes`; past them, notesResume() says where to find the
        // rest (see NoteReplay).
        std::size_t mostNotes = std::size_t(-1);
        // Whether `notes` also gets the places told in advance (announcesOnly(): where words
        // with capitals begin, seams inside their commands), which count among no notes.
        bool announcements = false;
    };

    CleaningTap(ByteSource& script, Taps taps);

    // The kept bytes of the script's next span that has any.
    std::span<const std::uint8_t> refill() override;

    // Hands the kept bytes still gathered to the working copy. Call once the tap has ended.
    void finish();

    // How many kept bytes the tap has handed out.
    std::uint64_t keptCount() const { return kept_; }

    // Where the notes that were not handed out begin, once more than mostNotes were found.
    const std::optional<NoteResume>& notesResume() const { return resume_; }

private:
    // What the byte before a call's first was: kept, an upper-case letter, a letter.
    struct ByteBefore {
        bool kept, upper, letter;
    };
    // Hands a note to `notes`, or, past the most, notes where the rest begin.
    void hand(const ScriptNote& note, std::size_t& found, const NoteFinder& before,
              const ByteBefore& byteBefore);
    // At the end of the script: the notes the finder still held.
    void finishNotes();

    ByteSource& script_;
    Taps taps_;
    std::unique_ptr<std::uint8_t[]> chunk_;
    std::size_t filled_ = 0;  // below CharWriter::kLargeSpan between calls
    // The part of the script's span not yet cleaned, and its offset in the script.
    std::span<const std::uint8_t> rest_;
    std::uint64_t offset_ = 0;
    std::uint64_t kept_ = 0;
    NoteFinder finder_;
    std::size_t notesHanded_ = 0;
    bool notesFinished_ = false;
    std::optional<NoteResume> resume_;
    NoteCandidates candidates_;
    std::unique_ptr<NoteCandidates::Block[]> blocks_;
};

}  // namespace zelva
