// The runner's English warning texts read back by their templates, for a user's language that
// needs what the warning's facts do not carry (the bytes passed over, the effect of what runs
// instead, the suggested texts of advice). A template is the runner's English with %1... for
// its parts; the parts found are put into the template's translation, each itself reworded:
// "..." quoted as the user's language quotes, an effect or a byte's name translated, a number
// as it is. Nothing throws; a text of no known template gives nothing, and the window falls
// back to the kind's own words.
#pragma once

#include <optional>
#include <string>

#include <QString>

namespace zelva {

// A warning's description (Warning::text) in the user's language, or nothing when it is not
// one of the descriptions reworded here.
std::optional<QString> rewordedDescription(const std::string& english);

// A warning's advice (Warning::advice) in the user's language, or nothing when its template is
// not known.
std::optional<QString> rewordedAdvice(const std::string& english);

}  // namespace zelva
