#include "Form.h"

namespace service {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool decode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else {
            int high = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) {
                return false;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return true;
}

} // namespace

std::string printable(std::string_view name) {
    std::string out;
    for (char c : name.substr(0, 40)) {
        out += c >= 32 && c < 127 ? c : '?';
    }
    return "\"" + out + (name.size() > 40 ? "...\"" : "\"");
}

std::optional<Form> Form::parse(std::string_view text, std::string& error) {
    Form form;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) {
            continue;
        }
        size_t equals = pair.find('=');
        std::string name, value;
        bool ok = decode(pair.substr(0, equals), name);
        if (ok && equals != std::string_view::npos) {
            ok = decode(pair.substr(equals + 1), value);
        }
        if (!ok) {
            error = "malformed percent escape in the form";
            return std::nullopt;
        }
        if (form.find(name)) {
            error = "a field is given twice: " + printable(name);
            return std::nullopt;
        }
        form.fields.emplace_back(std::move(name), std::move(value));
    }
    return form;
}

const std::string* Form::find(std::string_view name) const {
    for (const auto& [n, v] : fields) {
        if (n == name) {
            return &v;
        }
    }
    return nullptr;
}

} // namespace service
