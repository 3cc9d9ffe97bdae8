#include "online/Network.h"

#include "online/Accounts.h"
#include "online/Requests.h"
#include "persistence/Log.h"

#include <cstdlib>
#include <utility>

namespace {

// Ends in a slash because urlFor joins the base and the path without adding one.
const char* const defaultServiceUrl = "http://127.0.0.1:8088/";

// Answers every request with status 0: no transport is installed.
class OfflineTransport : public HttpTransport {
public:
    void send(HttpRequest request, ReplyHandler handler) override {
        Log::write("no HTTP transport: " + request.tag + " not sent");
        waiting.push_back(std::move(handler));
    }
    void failWithoutSending(ReplyHandler handler) override {
        waiting.push_back(std::move(handler));
    }
    void deliverReplies() override {
        std::vector<ReplyHandler> ready;
        ready.swap(waiting);
        for (ReplyHandler& handler : ready) {
            if (handler) {
                handler(0, {});
            }
        }
    }
    size_t pendingCount() const override { return waiting.size(); }

private:
    std::vector<ReplyHandler> waiting; // answered at the next deliverReplies
};

// The transport pointer is never left null between calls: it starts with the offline transport,
// and setTransport puts one back when given null.
struct State {
    std::unique_ptr<HttpTransport> transport = std::make_unique<OfflineTransport>();
    std::string serviceUrl; // set by the program; empty for the default
};

// Created on first use, so it is ready even if another file's static initialiser calls in early.
State& state() {
    static State instance;
    return instance;
}

// An empty address stays empty, because setServiceUrl uses that to mean "not set".
std::string withSlash(std::string url) {
    if (!url.empty() && url.back() != '/') {
        url += '/';
    }
    return url;
}

// Compares plain ASCII ranges, so the current locale cannot change which bytes are escaped.
bool isLetterOrDigit(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

HttpRequest postRequest(std::string url, const std::vector<NameValuePair>& fields) {
    HttpRequest request;
    request.method = HttpRequest::Method::POST;
    request.url = std::move(url);
    request.body = Network::encodeForm(fields);
    request.tag = "POST test1";
    return request;
}

HttpRequest getRequest(const std::string& url, const std::vector<NameValuePair>& fields) {
    HttpRequest request;
    request.method = HttpRequest::Method::GET;
    request.url = Network::getUrl(url, fields);
    request.tag = "get test1";
    return request;
}

// A request acting for the player that the service refused with 401 may have outlived its
// session: with a new one from Accounts::renewSession it goes once more, else the 401 stands.
Network::Callback renewingSession(bool isGet, std::string url, std::vector<NameValuePair> fields,
                                  Network::Callback callback) {
    return [isGet, url = std::move(url), fields = std::move(fields),
            callback = std::move(callback)](int status, std::string body) mutable {
        if (status != 401) {
            if (callback) {
                callback(status, std::move(body));
            }
            return;
        }
        Accounts::renewSession([isGet, url = std::move(url), fields = std::move(fields),
                                callback = std::move(callback),
                                body = std::move(body)](std::string token) mutable {
            if (token.empty()) {
                if (callback) {
                    callback(401, std::move(body));
                }
                return;
            }
            for (NameValuePair& field : fields) {
                if (field.name == Requests::TOKEN_FIELD) {
                    field.value = token;
                }
            }
            HttpRequest again = isGet ? getRequest(url, fields) : postRequest(url, fields);
            Network::getTransport().send(std::move(again), std::move(callback));
        });
    };
}

// Whether a 401 to the request may be a session that ended: it carries a token, and it is not
// the logout, which ends a session on purpose.
bool mayRenew(const std::string& url, const std::vector<NameValuePair>& fields) {
    const std::string logout = Endpoint::USERS_LOGOUT;
    if (url.size() >= logout.size() &&
        url.compare(url.size() - logout.size(), logout.size(), logout) == 0) {
        return false;
    }
    for (const NameValuePair& field : fields) {
        if (field.name == Requests::TOKEN_FIELD) {
            return true;
        }
    }
    return false;
}

} // namespace

void Network::get(std::string url, std::vector<NameValuePair> fields, Callback callback) {
    HttpRequest request = getRequest(url, fields);
    if (mayRenew(url, fields)) {
        callback = renewingSession(true, std::move(url), std::move(fields), std::move(callback));
    }
    getTransport().send(std::move(request), std::move(callback));
}

void Network::post(std::string url, std::vector<NameValuePair> fields, Callback callback) {
    HttpRequest request = postRequest(url, fields);
    if (mayRenew(url, fields)) {
        callback = renewingSession(false, std::move(url), std::move(fields), std::move(callback));
    }
    getTransport().send(std::move(request), std::move(callback));
}

void Network::postReadingHeaders(std::string url, std::vector<NameValuePair> fields,
                                 HttpTransport::HeadersReplyHandler callback) {
    getTransport().sendReadingHeaders(postRequest(std::move(url), fields), std::move(callback));
}

void Network::failWithoutSending(Callback callback) {
    getTransport().failWithoutSending(std::move(callback));
}

void Network::deliverReplies() {
    getTransport().deliverReplies();
}

// Values are escaped but names are not, so names must be plain text without '&' or '='. The pairs
// {a, "x y"} and {b, "1"} give a=x%20y&b=1; no pairs give an empty string.
std::string Network::encodeForm(const std::vector<NameValuePair>& fields) {
    std::string form;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            form += '&';
        }
        form += fields[i].name;
        form += '=';
        form += encodeValue(fields[i].value);
    }
    return form;
}

std::string Network::encodeValue(const std::string& value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (char c : value) {
        // Plain char may be signed; without the cast a byte above 127 could turn into a negative
        // table index. Byte 0xE9 splits into 14 and 9 and becomes %E9.
        unsigned char byte = static_cast<unsigned char>(c);
        if (isLetterOrDigit(byte)) {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += digits[byte >> 4];
        encoded += digits[byte & 15];
    }
    return encoded;
}

// The '?' is added even when there are no fields, so `url` must not already hold a query.
std::string Network::getUrl(const std::string& url, const std::vector<NameValuePair>& fields) {
    return url + "?" + encodeForm(fields);
}

// Ignores ASCII case and returns the first match. A missing header and one with an empty value
// both give an empty string.
std::string Network::headerValue(const HttpHeaders& headers, const std::string& name) {
    for (const auto& [headerName, value] : headers) {
        // Equal lengths are what keep the indexing of both strings below within bounds.
        if (headerName.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            same = lowerCase(headerName[i]) == lowerCase(name[i]);
        }
        if (same) {
            return value;
        }
    }
    return {};
}

// Requests still waiting in the old transport are abandoned, and references from getTransport end
// here. It must not be called from a reply handler, which would destroy the transport while it is
// delivering.
void Network::setTransport(std::unique_ptr<HttpTransport> transport) {
    // The old transport goes first, so its worker has stopped before the new one starts.
    state().transport.reset();
    state().transport = transport ? std::move(transport) : std::make_unique<OfflineTransport>();
}

HttpTransport& Network::getTransport() {
    return *state().transport;
}

// An address set by the program wins over the environment variable, which wins over the default.
// It is worked out anew on each call, so a change applies to the next request.
std::string Network::getServiceUrl() {
    if (!state().serviceUrl.empty()) {
        return state().serviceUrl;
    }
    const char* fromEnvironment = std::getenv("ORVALIS_SERVICE_URL");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return withSlash(fromEnvironment);
    }
    return defaultServiceUrl;
}

// An empty `url` clears the setting, so the environment variable or the default applies again.
void Network::setServiceUrl(const std::string& url) {
    state().serviceUrl = withSlash(url);
}

// `path` should have no leading slash, as the base already ends in one.
std::string Network::urlFor(const std::string& path) {
    return getServiceUrl() + path;
}
