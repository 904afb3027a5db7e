/*
 * Turns an error kind into text backed by string literals, so the returned view never dangles.
 */
#include "base/error.h"

namespace tablira {

std::string_view errorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::InvalidInput: return "invalid input";
    case ErrorKind::NotFound: return "not found";
    case ErrorKind::Io: return "i/o";
    case ErrorKind::Limit: return "limit";
    case ErrorKind::Internal: return "internal";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "internal";
}

}  // namespace tablira
