// How the desktop layer answers: done, or not done with a Spanish sentence that says why.
#pragma once

#include <optional>
#include <string>
#include <utility>

// What a change on the desktop did. Done: `message` is what to tell the user, empty when there is
// nothing to tell (nothing needed doing), and `notice` what was left alone that the user should
// know of (a warning; empty for none). Not done: `message` says why, and nothing was left
// half-done.
struct [[nodiscard]] Outcome {
    bool ok = true;
    std::string message;
    std::string notice;

    static Outcome Done(std::string message = {}) { return {true, std::move(message), {}}; }
    static Outcome Failed(std::string why) { return {false, std::move(why), {}}; }
};

// A value read from the desktop, or why it could not be read.
template <typename T>
struct [[nodiscard]] Result {
    std::optional<T> value;
    std::string failure;  // when there is no value

    static Result Of(T value) { return {std::move(value), {}}; }
    static Result Failed(std::string why) { return {std::nullopt, std::move(why)}; }
};
