#pragma once
// The errors the program raises for the user to read. Such an error's
// message is whole as it is (Japanese, from the string table, naming the
// file and what could not be done), so the error box shows it unchanged;
// anything else thrown is a fault of the program, which the box shows in
// the program's own words with the error's text only as detail.
#include <stdexcept>
#include <string>

namespace ksr {

class ShownError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ksr
