// Test helpers of the progression tests: the real catalogue, and the real English texts
// installed for the player's texts for one scope (without it every text reads as its key).
#pragma once

#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "progression/Language.h"
#include "progression/Messages.h"
#include "support/TestFiles.h"

#include <memory>
#include <string>
#include <vector>

// Installs a language of the real catalogue for localizedText until the scope ends.
class TextLanguageScope {
public:
    explicit TextLanguageScope(int id = 1) {
        previousPaths = FileIO::getSearchPaths();
        FileIO::setSearchPaths({std::string(ORVALIS_SOURCE_DIR) + "/assets"});
        language.initLanguage(realCatalogue(), id);
        setTextLanguage(&language);
    }
    ~TextLanguageScope() {
        setTextLanguage(nullptr);
        FileIO::setSearchPaths(previousPaths);
    }
    TextLanguageScope(const TextLanguageScope&) = delete;
    TextLanguageScope& operator=(const TextLanguageScope&) = delete;

    Language language;

private:
    std::vector<std::string> previousPaths;
};
