// What a picture is never written over, in the window and in zelva-render alike: the script
// being run and the working copy in the current folder (by file identity, whatever the name:
// another link to the same file is the same file), a folder, a socket or a block device.
// Refusals throw PictureRefused with the whole message.
#pragma once

#include <stdexcept>
#include <string>

namespace zelva {

class PictureRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Looks at what is at `name` now, without following a link there (a link is replaced, not
// written through). `scriptName` is the last script chosen, or empty when there is none.
void refuseProtectedTarget(const std::string& name, const std::string& scriptName);

// "cannot write the picture to NAME: WHY", as every refusal and failure of a picture says it.
std::string pictureFailure(const std::string& name, const std::string& why);

}  // namespace zelva
