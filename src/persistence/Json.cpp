// Json over rapidjson. Parsing is iterative, so the call stack stays flat however deeply the
// input nests, and the document's pool allocator frees the whole tree at once, so destroying a
// deep tree does not recurse either. Lookups check every type on the way down; nothing here
// relies on the input being of the dialect.
#include "persistence/Json.h"

#include "persistence/Log.h"

#include <climits>
#include <cstring>
#include <rapidjson/document.h>
#include <utility>
#include <vector>

struct Json::Document {
    rapidjson::Document value;
    // The root's arrays by the group names asked for so far; null where the first member of
    // that name is not an array or there is none. A reply may hold any number of root members,
    // and a reader asks for each value of a list by the list's name, so each name is searched
    // for once rather than at every lookup (which made a reply of many members and many
    // elements cost their product). Readers ask for a handful of fixed names.
    std::vector<std::pair<std::string, const rapidjson::Value*>> groups;
};

namespace {

// The first member of `object` named `name`, compared by length and bytes; null when absent.
const rapidjson::Value* findMember(const rapidjson::Value& object, const std::string& name) {
    if (!object.IsObject()) {
        return nullptr;
    }
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        if (it->name.GetStringLength() == name.size() &&
            std::memcmp(it->name.GetString(), name.data(), name.size()) == 0) {
            return &it->value;
        }
    }
    return nullptr;
}

} // namespace

const rapidjson::Value* Json::findArray(const std::string& group) const {
    for (const auto& [name, array] : document->groups) {
        if (name == group) {
            return array;
        }
    }
    const rapidjson::Value* member = findMember(document->value, group);
    const rapidjson::Value* array = member && member->IsArray() ? member : nullptr;
    document->groups.emplace_back(group, array);
    return array;
}

Json::Json(std::string source) : text(std::move(source)) {
    document = parse(text, text.size());
    if (document) {
        return;
    }
    Log::write("there was a parse error json");
    size_t lastBrace = text.rfind('}');
    if (lastBrace == std::string::npos || lastBrace + 1 == text.size()) {
        return; // the cut text would be the text itself, or empty: neither parses
    }
    document = parse(text, lastBrace + 1);
}

Json::~Json() = default;

std::unique_ptr<Json::Document> Json::parse(const std::string& text, size_t length) {
    auto parsed = std::make_unique<Document>();
    parsed->value.Parse<rapidjson::kParseIterativeFlag>(text.data(), length);
    if (parsed->value.HasParseError()) {
        return nullptr;
    }
    return parsed;
}

std::string Json::get(const std::string& group, const std::string& key, int index) const {
    if (!document || index < 0) {
        return {};
    }
    const rapidjson::Value* array = findArray(group);
    if (!array || static_cast<rapidjson::SizeType>(index) >= array->Size()) {
        return {};
    }
    const rapidjson::Value* value =
        findMember((*array)[static_cast<rapidjson::SizeType>(index)], key);
    if (!value || !value->IsString()) {
        return {};
    }
    return std::string(value->GetString(), value->GetStringLength());
}

int Json::getCount(const std::string& group) const {
    if (!document) {
        return 0;
    }
    const rapidjson::Value* array = findArray(group);
    if (!array) {
        return 0;
    }
    return array->Size() > static_cast<rapidjson::SizeType>(INT_MAX)
               ? INT_MAX
               : static_cast<int>(array->Size());
}
