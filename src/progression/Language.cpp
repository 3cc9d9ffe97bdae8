// Loading a language: the catalogue entry, the file from the packaged assets, rapidxml with its
// default flags. rapidxml parses nested elements by recursion, so a file nested deep enough
// would exhaust the stack; a scan that follows the parser's own reading of tags measures the
// nesting first and refuses such a file. Language files are two levels deep.
#include "progression/Language.h"

#include "content/Config.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "persistence/FileIO.h"
#include "persistence/Json.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"
#include "persistence/TextNumbers.h"

#include <cstring>
#include <rapidxml/rapidxml.hpp>
#include <vector>

namespace {

constexpr int maxNesting = 64;

using Tables = rapidxml::internal::lookup_tables<0>;

bool isWhitespace(char c) {
    return Tables::lookup_whitespace[static_cast<unsigned char>(c)] != 0;
}
bool isNodeNameChar(char c) {
    return Tables::lookup_node_name[static_cast<unsigned char>(c)] != 0;
}
bool isAttributeNameChar(char c) {
    return Tables::lookup_attribute_name[static_cast<unsigned char>(c)] != 0;
}

// Whether the parser's element nesting stays within maxNesting. The scan reads markup as the
// parser does: names with the parser's character tables, quoted attribute values, comments,
// CDATA, processing instructions and DOCTYPE with its bracketed subset. Where the parser would
// stop with an error the scan stops too, so it never counts less than the parser recurses.
bool nestingWithinLimit(const char* text) {
    int depth = 0;
    const char* p = text;
    auto skipWhitespace = [&p] {
        while (isWhitespace(*p)) {
            ++p;
        }
    };
    auto skipPast = [&p](const char* end) {
        const char* found = std::strstr(p, end);
        p = found ? found + std::strlen(end) : nullptr;
    };
    while ((p = std::strchr(p, '<')) != nullptr) {
        ++p;
        if (*p == '/') { // closing tag
            depth = depth > 0 ? depth - 1 : 0;
            ++p;
            while (isNodeNameChar(*p)) {
                ++p;
            }
            skipWhitespace();
            if (*p != '>') {
                return true;
            }
            ++p;
        } else if (*p == '?') {
            ++p;
            skipPast("?>");
        } else if (std::strncmp(p, "!--", 3) == 0) {
            p += 3;
            skipPast("-->");
        } else if (std::strncmp(p, "![CDATA[", 8) == 0) {
            p += 8;
            skipPast("]]>");
        } else if (std::strncmp(p, "!DOCTYPE", 8) == 0 && isWhitespace(p[8])) {
            p += 9;
            while (*p != '>') {
                if (*p == '\0') {
                    return true;
                }
                if (*p++ == '[') {
                    for (int brackets = 1; brackets > 0; ++p) {
                        if (*p == '\0') {
                            return true;
                        }
                        brackets += *p == '[' ? 1 : *p == ']' ? -1 : 0;
                    }
                }
            }
            ++p;
        } else if (*p == '!') {
            skipPast(">");
        } else { // element
            const char* nameStart = p;
            while (isNodeNameChar(*p)) {
                ++p;
            }
            if (p == nameStart) {
                return true;
            }
            skipWhitespace();
            while (isAttributeNameChar(*p)) {
                while (isAttributeNameChar(*p)) {
                    ++p;
                }
                skipWhitespace();
                if (*p != '=') {
                    return true;
                }
                ++p;
                skipWhitespace();
                if (*p != '"' && *p != '\'') {
                    return true;
                }
                const char* close = std::strchr(p + 1, *p);
                if (close == nullptr) {
                    return true;
                }
                p = close + 1;
                skipWhitespace();
            }
            if (*p == '/' && p[1] == '>') {
                p += 2;
            } else if (*p == '>') {
                ++p;
                if (++depth > maxNesting) {
                    return false;
                }
            } else {
                return true;
            }
        }
        if (p == nullptr) {
            return true;
        }
    }
    return true;
}

} // namespace

Language& Language::getInstance() {
    static Language* instance = [] {
        auto* language = new Language(); // never destroyed: texts are looked up to the end
        language->initLanguage(Settings::getInstance().language);
        return language;
    }();
    return *instance;
}

std::map<std::string, std::string> Language::readTable(const std::string& xml) {
    std::map<std::string, std::string> entries;
    // rapidxml parses in place and stops at the first NUL.
    std::vector<char> buffer(xml.begin(), xml.end());
    buffer.push_back('\0');
    if (!nestingWithinLimit(buffer.data())) {
        Log::write("language file nested too deep");
        return entries;
    }
    rapidxml::xml_document<> document;
    try {
        document.parse<rapidxml::parse_default>(buffer.data());
    } catch (const rapidxml::parse_error& error) {
        Log::write(std::string("language file does not parse: ") + error.what());
        return entries;
    }
    rapidxml::xml_node<>* root = document.first_node();
    rapidxml::xml_node<>* first = root ? root->first_node("string") : nullptr;
    int unnamed = 0;
    for (rapidxml::xml_node<>* node = first; node != nullptr; node = node->next_sibling()) {
        if (node->type() != rapidxml::node_element) {
            continue;
        }
        rapidxml::xml_attribute<>* key = node->first_attribute("name");
        if (key == nullptr) {
            ++unnamed;
            continue;
        }
        entries[std::string(key->value(), key->value_size())] =
            std::string(node->value(), node->value_size());
    }
    if (unnamed > 0) {
        Log::write("language file: entries without a name skipped: " + std::to_string(unnamed));
    }
    return entries;
}

void Language::initLanguage(int languageId) {
    initLanguage(Config::getInstance(), languageId);
}

void Language::initLanguage(const Json& catalogue, int languageId) {
    table.clear();
    id = languageId;
    const int count = catalogue.getCount("languages");
    int index = 0;
    while (languageId != 0 && index < count &&
           textToInt(catalogue.get("languages", "id", index)) != languageId) {
        ++index;
    }
    if (index == count) {
        name.clear();
        supported = true;
        if (count == 0) {
            Log::write("language not in the catalogue: " + std::to_string(languageId));
            return;
        }
        // An id the catalogue does not list (a language taken out, a hand-edited settings file)
        // would leave every text empty: the first listed language stands in. The settings keep
        // the player's id until they choose again.
        index = 0;
        id = textToInt(catalogue.get("languages", "id", index));
        Log::write("language not in the catalogue: " + std::to_string(languageId) + "; " +
                   catalogue.get("languages", "name", index) + " is shown instead");
    }
    name = catalogue.get("languages", "name", index);
    supported = textToInt(catalogue.get("languages", "supported", index)) == 1;
    std::string file = catalogue.get("languages", "file", index);
    std::string text = FileIO::readStringFromInternalFile("res_core/languages/" + file);
    if (text.empty()) {
        Log::write("language file missing: " + file);
        return;
    }
    table = readTable(text);
}

void Language::chooseLanguage(int languageId) {
    chooseLanguage(Settings::getInstance(), Config::getInstance(), languageId);
}

void Language::chooseLanguage(Settings& settings, const Json& catalogue, int languageId) {
    int previous = id;
    settings.language = languageId;
    initLanguage(catalogue, languageId);
    if (languageId != previous) {
        bb::EventDispatcher::getInstance()->notify(EVENT_LANGUAGE_CHANGED);
    }
    settings.save();
}

const std::string& Language::getStringForKey(const std::string& key) {
    return table[key];
}
