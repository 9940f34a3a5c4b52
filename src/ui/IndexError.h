#pragma once
// The platform's error for a row, item or panel number outside its list.
namespace ksr::ui {

[[noreturn]] void ThrowIndexError(int index);

} // namespace ksr::ui
