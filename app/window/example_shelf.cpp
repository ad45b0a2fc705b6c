#include "app/window/example_shelf.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include <QCoreApplication>
#include <QStandardPaths>

#include "runner/files/io_error.h"

namespace zelva {

namespace {

namespace fs = std::filesystem;

// Where the record of the last copy of each example lies, inside the user's folder. Hidden, so
// that a file dialog opened there shows the examples alone.
constexpr char kShippedRecord[] = ".shipped";

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close is heard.
    int release() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// The bytes of `path`, or nothing when it does not exist.
std::optional<std::string> readBytes(const fs::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        throwForErrno(errno, path.string());
    }
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0) {
            if (errno == EINTR) continue;
            throwForErrno(errno, path.string());
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// Puts `bytes` at `path` whole: written beside it, then renamed over it, so that a full disk
// never leaves half an example, which the next choice would take for the learner's edit.
void writeBytes(const fs::path& path, const std::string& bytes) {
    const fs::path fresh = path.string() + ".new";
    Descriptor file(::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) throwForErrno(errno, fresh.string());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            const int err = errno;
            ::unlink(fresh.c_str());
            throwForErrno(err, fresh.string());
        }
        done += static_cast<std::size_t>(put);
    }
    if (file.release() != 0 || ::rename(fresh.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(fresh.c_str());
        throwForErrno(err, path.string());
    }
}

void makeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throwForErrno(error.value(), folder.string());
}

}  // namespace

ExampleShelf::ExampleShelf(fs::path shipped, fs::path own)
    : shipped_(std::move(shipped)), own_(std::move(own)) {}

ExampleShelf ExampleShelf::forThisProgram() {
    const fs::path programFolder = QCoreApplication::applicationDirPath().toStdString();
    const fs::path own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             .append(QStringLiteral("/examples"))
                             .toStdString();
    return ExampleShelf((programFolder / ZELVA_EXAMPLES_FROM_PROGRAM).lexically_normal(), own);
}

std::vector<std::string> ExampleShelf::names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(shipped_, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& path = entry->path();
        if (path.extension() == ".txt" && entry->is_regular_file(error))
            names.push_back(path.filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

fs::path ExampleShelf::ownCopy(const std::string& name) const {
    const std::optional<std::string> shipped = readBytes(shipped_ / name);
    if (!shipped) throw IoError(ioCode::kFileNotFound);
    const fs::path copy = own_ / name;
    const fs::path record = own_ / kShippedRecord / name;
    makeFolder(own_ / kShippedRecord);

    const std::optional<std::string> current = readBytes(copy);
    // Untouched since the last copy (or never made): the shipped file may take its place.
    const bool untouched = !current || current == readBytes(record);
    if (current == shipped || untouched) {
        if (current != shipped) writeBytes(copy, *shipped);
        // After the copy: a record without its copy would let a later copy pass as untouched.
        if (readBytes(record) != shipped) writeBytes(record, *shipped);
    }
    return copy;
}

}  // namespace zelva
