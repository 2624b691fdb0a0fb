#pragma once
#include <string>
#include <unordered_set>

namespace Morvane::Interface {

// The stop words of a language: the localized "STOP_WORDS" split at ";",
// read once per language and kept for the process's life. Thread-safe.
class StopWordsProvider {
public:
    static const std::unordered_set<std::u16string>& Get(const std::string& language);
    static void ResetForTests();
};

} // namespace Morvane::Interface
