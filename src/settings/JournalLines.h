#pragma once
// The journal's lines as RunJournal appends them, made by the text format
// (JournalText.cpp), which alone knows how a record is spelt.
#include "settings/RunJournal.h"

#include <optional>
#include <string>
#include <vector>

namespace ksr::journal {

// An appended record line of the run's, with its line end (and one before
// it, so that it stands alone after a line a crash cut short); nullopt
// when a field holds what the format cannot carry.
std::optional<std::string> AppendedLine(const char* kind, const RunOwner& owner,
                                        const std::vector<std::string>& fields);
std::vector<std::string> FieldsOf(const FileRecord& file);
std::vector<std::string> FieldsOf(const MoveRecord& move);
std::vector<std::string> FieldsOf(const WindowRecord& windows);
std::vector<std::string> WroteFields(int id, ContentHash written);
// When a block was made, for people.
std::string Since(const LocalDateTime& when);

} // namespace ksr::journal
