/*
 * Rethrows the exception in flight to name it: bad_alloc gets a fixed reason, other standard
 * exceptions their what(), anything else a generic one.
 */
#include "core/exception_text.hpp"

#include <exception>
#include <new>

#include "core/texts.hpp"

namespace tarn {

std::string describeCurrentException() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return std::string(kNoMemoryReason);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return std::string(kUnknownErrorReason);
    }
}

}  // namespace tarn
