/*
 * A function returns either its value or MakeError(...), and the implicit constructors wrap both.
 * The caller tests Ok() first and then reads the side that is there.
 */
#pragma once
// Expected failures are values: a Result holds either a value or an error text.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace glorvin {

struct Error {
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : data_(std::move(value)) {}
  Result(Error error) : data_(std::move(error)) {}

  // Index 0 is the value and 1 the error, in the order of the variant's types.
  bool Ok() const { return data_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  T& Value() & {
    // With asserts compiled out, std::get still throws std::bad_variant_access when an error is
    // held.
    assert(Ok());
    return std::get<0>(data_);
  }
  const T& Value() const& {
    assert(Ok());
    return std::get<0>(data_);
  }
  // Called on a temporary Result, this lets the value be moved out instead of copied.
  T&& Value() && {
    assert(Ok());
    return std::get<0>(std::move(data_));
  }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  const std::string& ErrorText() const {
    assert(!Ok());
    return std::get<1>(data_).message;
  }

 private:
  std::variant<T, Error> data_;
};

// A variant cannot hold void, so success is the absence of an error here, and a
// default-constructed result is a success.
template <>
class Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}
  bool Ok() const { return !error_; }
  explicit operator bool() const { return Ok(); }
  const std::string& ErrorText() const {
    assert(!Ok());
    return error_->message;
  }

 private:
  std::optional<Error> error_;
};

inline Error MakeError(std::string message) { return Error{std::move(message)}; }

}  // namespace glorvin
