/*
 * Turns a caught exception into a value that can be kept and compared, and into words only on
 * request.
 */
#include "app/insight/run_failure.h"

#include <new>

#include "runner/files/io_error.h"

namespace zelva {

QString RunFailure::text() const {
    switch (kind) {
        case Kind::Io: return QString::fromStdString(displayText(messageForCode(code)));
        case Kind::OutOfMemory: return QStringLiteral("Out of memory.");
        case Kind::Other: return QString::fromLocal8Bit(detail.c_str());
    }
    return {};
}

// Rethrowing finds the type behind the pointer, so `error` must hold an exception; bad_alloc comes
// before its base, std::exception, which would otherwise take it.
RunFailure RunFailure::of(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const IoError& io) {
        return {Kind::Io, io.code(), {}};
    } catch (const std::bad_alloc&) {
        return {Kind::OutOfMemory, 0, {}};
    } catch (const std::exception& other) {
        return {Kind::Other, 0, other.what()};
    }
}

}  // namespace zelva
