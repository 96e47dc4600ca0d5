// festivos' failures: a Spanish sentence for standard error and exit status 2.
#pragma once

#include <stdexcept>

// Bad input: says what was wrong and what is accepted.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Output that could not be written whole.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
