// Errors as values: a message and, where one error wraps another, its cause. Read log.h for how main reports them.
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tablira {

// An error value. Its message is what the user reads; its cause, when set, is the error it wraps.
//
//   Error cause = Error("mkdir out: not a directory");
//   Error e = Error::wrap("error creando directorio out: ", cause);  // message keeps the cause's text
//   e.cause()->message() == "mkdir out: not a directory"
class Error {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}

  // Returns an error whose message is prefix followed by the cause's message, keeping the cause.
  static Error wrap(const std::string& prefix, const Error& cause) {
    Error e(prefix + cause.message());
    e.cause_ = std::make_shared<const Error>(cause);
    return e;
  }

  const std::string& message() const { return message_; }
  // Returns the wrapped error, or nullptr when this error wraps none.
  const Error* cause() const { return cause_.get(); }

 private:
  std::string message_;
  std::shared_ptr<const Error> cause_;
};

// The outcome of an operation that yields nothing: std::nullopt on success.
using Status = std::optional<Error>;

// The outcome of an operation that yields a T or fails.
template <class T>
using Result = std::expected<T, Error>;

}  // namespace tablira
