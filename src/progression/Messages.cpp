/*
 * Keeps one unowned language pointer for the whole program, so an installed Language must outlive
 * the lookups made through it.
 */
#include "progression/Messages.h"

#include "progression/Language.h"

namespace {

Language* textLanguage = nullptr; // not owned

} // namespace

void setTextLanguage(Language* language) {
    textLanguage = language;
}

Language* getTextLanguage() {
    return textLanguage;
}

std::string localizedText(const std::string& key) {
    return textLanguage != nullptr ? textLanguage->getStringForKey(key) : key;
}
