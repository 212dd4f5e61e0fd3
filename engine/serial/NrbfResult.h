#pragma once
// Outcome of reading or writing a stream: a value, or a one-line error message.

#include <string>
#include <utility>
#include <variant>

namespace engine::nrbf {

struct Failure {
    std::string message;
};

template <typename T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Failure failure) : v_(std::move(failure)) {}

    bool Ok() const { return v_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    T& Value() { return std::get<0>(v_); }
    const T& Value() const { return std::get<0>(v_); }
    // Only when !Ok().
    const std::string& Error() const { return std::get<1>(v_).message; }

private:
    std::variant<T, Failure> v_;
};

} // namespace engine::nrbf
