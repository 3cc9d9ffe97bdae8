// Language: the key-to-text table of the chosen language, filled from one XML file per language
// (listed in the catalogue's "languages" group, stored under "res_core/languages/"). Every text
// the player reads is looked up here by key. A file that does not parse, an entry without a
// "name" gives an empty table or a skipped entry; a language the catalogue does not list loads the
// first listed one in its place.
#pragma once

#include <map>
#include <string>

class Json;
class Settings;

class Language {
public:
    // The single instance; the first call loads the language stored in the settings.
    static Language& getInstance();

    // An empty table, no name, supported. Tests make their own instances.
    Language() = default;

    // Loads the language of that id from the catalogue (id 0: the first listed language). An id
    // the catalogue does not list loads the first listed language, whose id getId() then
    // gives, and logs it; nothing here changes the settings.
    void initLanguage(int id);
    void initLanguage(const Json& catalogue, int id);

    // The language screen's choice: stores the id in the settings, loads the language, posts
    // EVENT_LANGUAGE_CHANGED when the id differs from the one loaded before, saves the settings.
    void chooseLanguage(int id);
    void chooseLanguage(Settings& settings, const Json& catalogue, int id);

    // The text for the key; a key the table lacks gives empty text and from then on holds an
    // empty entry.
    const std::string& getStringForKey(const std::string& key);

    int getId() const { return id; }
    const std::string& getName() const { return name; }
    bool isSupported() const { return supported; }
    const std::map<std::string, std::string>& getTable() const { return table; }

    // The entries of a language file: the children of the root element from the first one
    // named "string" on, attribute "name" = key, element text = text (entities translated); a
    // later entry of the same key wins. Empty when the text does not parse.
    static std::map<std::string, std::string> readTable(const std::string& xml);

private:
    std::map<std::string, std::string> table; // key -> translated text
    int id = 0;                               // language loaded last
    std::string name;                         // its catalogue "name"; empty at first
    bool supported = true;                    // the game's own fonts can draw it
};
