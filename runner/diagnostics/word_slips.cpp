#include "runner/diagnostics/word_slips.h"

#include <cstddef>
#include <string>

#include "runner/diagnostics/slip_words.h"
#include "runner/diagnostics/warning_building.h"
#include "runner/language/command_rules.h"

namespace zelva {

namespace {

// The word as written, its lower-case form and where it stands.
struct NotedWord {
    std::string word;
    std::string text;  // the word and the rest of its command as written, with the word lowered
    std::string lowered;
    PlaceRef at;
};

NotedWord notedWord(const ScriptNote& note) {
    NotedWord noted;
    noted.text.assign(note.text.data(), note.textLength);
    noted.word = noted.text.substr(0, note.wordLength);
    for (std::size_t i = 0; i < note.wordLength; ++i) {
        char& c = noted.text[i];
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    }
    noted.lowered = noted.text.substr(0, note.wordLength);
    noted.at = PlaceRef::byteAt(note.offset, note.keptAfter);
    return noted;
}

// What to write instead: the word in lower case, with the rest of its command unless its text
// was cut.
void adviseLowerCase(const ScriptNote& note, const NotedWord& noted, Warning& warning) {
    warning.written = noted.word;
    warning.corrected = note.textCut ? noted.lowered : noted.text;
    warning.advice = say(Say::DidYouMean, {inQuotes(warning.corrected)});
    warning.fixes.push_back(replacingBytes(noted.at, note.wordLength, noted.lowered));
}

}  // namespace

Warning& warnUpperCaseTrigger(const ScriptNote& note, std::vector<Warning>& out) {
    const NotedWord noted = notedWord(note);
    Warning& warning =
        addWarning(out, WarningKind::UpperCaseTrigger, noted.at,
                   say(Say::UpperCaseTrigger, {inQuotes(noted.word)}), note.keptAfter);
    warning.trigger = std::uint8_t(noted.word[0]);
    adviseLowerCase(note, noted, warning);
    return warning;
}

Warning& warnCapitalWord(const ScriptNote& note, std::vector<Warning>& out) {
    const NotedWord noted = notedWord(note);
    Warning& warning =
        addWarning(out, WarningKind::CapitalWord, noted.at,
                   say(Say::CapitalWord,
                       {inQuotes(noted.word), commandVerb(kCommandRules[note.byte].command)}),
                   note.keptAfter);
    warning.trigger = note.byte;
    adviseLowerCase(note, noted, warning);
    return warning;
}

}  // namespace zelva
