// Json: the reader of the game's JSON dialect, an object of named arrays of flat objects whose
// values are all strings. It answers one question: the text of key K in element I of array G.
// Anything a document holds outside that dialect (another root, numbers, nesting, a missing
// member) reads as empty text, so no reader ever fails on a file or a reply it is given.
// Lookups remember the arrays they found, so one Json is read by one thread at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <rapidjson/fwd.h>
#include <string>

class Json {
public:
    // Parses the text. When it does not parse, one more try is made with the text cut just after
    // its last "}" (drops trailing garbage); when that fails too, the Json is empty.
    explicit Json(std::string text);
    ~Json();
    Json(const Json&) = delete;
    Json& operator=(const Json&) = delete;

    // The string value of member `key` in element `index` of the root's array `group`; the first
    // member of that name wins. Empty text when any of them is missing or not of the dialect.
    std::string get(const std::string& group, const std::string& key, int index) const;
    // The number of elements of the root's array `group`; 0 when it is absent or not an array.
    int getCount(const std::string& group) const;
    // The text given to the constructor, unchanged.
    const std::string& getText() const { return text; }

private:
    struct Document;
    static std::unique_ptr<Document> parse(const std::string& text, size_t length);
    // The root's array of that name (the first member of the name, when it is an array); null
    // otherwise. Each name is searched for once per document. Needs a document.
    const rapidjson::Value* findArray(const std::string& group) const;

    std::string text;                   // source text as given
    std::unique_ptr<Document> document; // null when neither parse succeeded
};
