// The request form: "name=value" pairs joined by "&", as a GET query or a POST body.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace service {

class Form {
public:
    // Decodes form text the standard way: "+" is a space and "%XX" any byte; a pair without
    // "=" is a name with an empty value; empty pairs are skipped. Refuses (nullopt, with the
    // reason in `error`) a "%" not followed by two hex digits and a name given twice, since
    // either would leave the request's meaning open.
    static std::optional<Form> parse(std::string_view text, std::string& error);

    // The value of the field, or nullptr when the request has no such field.
    const std::string* find(std::string_view name) const;

    std::string client; // the client's IP address, from the connection (not a form field)

private:
    // By name, so that checking each new name against those before it does not grow with the
    // square of the field count: a body may hold a million fields.
    std::map<std::string, std::string, std::less<>> fields;
};

// A field name or value fit to quote in an error message: printable ASCII, at most 40 bytes, in
// double quotes.
std::string printable(std::string_view text);

} // namespace service
