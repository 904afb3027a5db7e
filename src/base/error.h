// Errors as values: an error kind, a message and, where one error wraps another, its cause; Status for operations
// that yield nothing, Result<T> for those that yield a T. Read log.h for how main reports them.
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace tablira {

// What went wrong, for code that must tell failures apart; the message is for people and is never parsed.
enum class ErrorKind {
  InvalidInput,  // the input is malformed: a definition, a font table, a pattern, a command line
  NotFound,      // something looked for is not there: a file, an element, a state, a definition
  Io,            // the system refused a read, a write, a directory or a file
  Limit,         // a size or count beyond what the program handles: a canvas too large, memory exhausted
  Internal,      // a broken promise inside the program
};

// Returns the kind's name: "invalid input", "not found", "i/o", "limit", "internal".
std::string_view errorKindName(ErrorKind kind);

// An error value. Its message is what the user reads; its cause, when set, is the error it wraps.
//
//   Error cause(ErrorKind::Io, "mkdir out: Not a directory");
//   Error e = Error::wrap("error creando directorio out: ", cause);  // message keeps the cause's text
//   e.cause()->message() == "mkdir out: Not a directory";  e.kind() == ErrorKind::Io
class Error {
 public:
  Error(ErrorKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

  // Returns an error of the cause's kind whose message is prefix followed by the cause's message, keeping the
  // cause.
  static Error wrap(const std::string& prefix, const Error& cause) {
    Error e(cause.kind(), prefix + cause.message());
    e.cause_ = std::make_shared<const Error>(cause);
    return e;
  }

  ErrorKind kind() const { return kind_; }
  const std::string& message() const { return message_; }
  // Returns the wrapped error, or nullptr when this error wraps none.
  const Error* cause() const { return cause_.get(); }

 private:
  ErrorKind kind_;
  std::string message_;
  std::shared_ptr<const Error> cause_;
};

inline bool isNotFound(const Error& e) {
  return e.kind() == ErrorKind::NotFound;
}
inline bool isLimit(const Error& e) {
  return e.kind() == ErrorKind::Limit;
}

// The outcome of an operation that yields nothing: ok, or an error.
//
//   Status makeThing();
//   if (Status s = makeThing(); !s.ok()) return s;
class [[nodiscard]] Status {
 public:
  // Success.
  Status() = default;
  // Failure with err.
  Status(Error err) : error_(std::make_shared<const Error>(std::move(err))) {}  // NOLINT: an error is a Status

  bool ok() const { return error_ == nullptr; }
  // Returns the error. Only for a failed Status.
  const Error& error() const { return *error_; }

 private:
  std::shared_ptr<const Error> error_;  // shared: a Status is copied as it travels up, the error is not
};

// The outcome of an operation that yields a T or fails.
//
//   Result<int> parse(std::string_view s);
//   Result<int> n = parse("12");
//   if (!n.ok()) return n.error();
//   use(*n);
template <class T>
class [[nodiscard]] Result : public std::expected<T, Error> {
 public:
  using std::expected<T, Error>::expected;
  Result(Error err) : std::expected<T, Error>(std::unexpect, std::move(err)) {}  // NOLINT: an error is a Result

  bool ok() const { return this->has_value(); }
  // Returns the outcome as a Status, dropping the value.
  Status status() const { return ok() ? Status() : Status(this->error()); }
};

}  // namespace tablira
