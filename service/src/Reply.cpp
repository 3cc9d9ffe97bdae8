/*
 * Builds handler replies and writes the JSON object that some of them carry. The writer opens the
 * object on construction, and starting an array or element first closes whatever is still open at
 * that level, so callers never close anything themselves. A field belongs inside an element, and
 * finish is called once, at the end.
 */
#include "Reply.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace service {

Reply Reply::text(int status, std::string body) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Reply Reply::json(std::string body) {
    Reply r;
    r.body = std::move(body);
    r.contentType = "application/json";
    return r;
}

// The buffer is declared before the writer because the writer is constructed on it.
struct DialectWriter::State {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
    bool inArray = false;
    bool inElement = false;

    void closeElement() {
        if (inElement) {
            writer.EndObject();
            inElement = false;
        }
    }
    // The element has to end before the array around it.
    void closeArray() {
        closeElement();
        if (inArray) {
            writer.EndArray();
            inArray = false;
        }
    }
};

DialectWriter::DialectWriter() : state(std::make_unique<State>()) {
    state->writer.StartObject();
}

DialectWriter::~DialectWriter() = default;

void DialectWriter::array(std::string_view name) {
    state->closeArray();
    state->writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    state->writer.StartArray();
    state->inArray = true;
}

void DialectWriter::element() {
    state->closeElement();
    state->writer.StartObject();
    state->inElement = true;
}

void DialectWriter::field(std::string_view key, std::string_view value) {
    state->writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    state->writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void DialectWriter::field(std::string_view key, int64_t value) {
    // Numbers go out quoted: array("leaders"), element(), field("rank", 3) and finish() give
    // {"leaders":[{"rank":"3"}]}.
    field(key, std::to_string(value));
}

std::string DialectWriter::finish() {
    state->closeArray();
    state->writer.EndObject();
    return std::string(state->buffer.GetString(), state->buffer.GetSize());
}

} // namespace service
