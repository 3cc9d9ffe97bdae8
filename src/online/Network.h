// Network: the web client every online feature uses. It turns an ordered list of fields into a
// form, sends it as a GET query or a POST body through the installed HTTP transport, and hands
// the HTTP status and the reply body to a callback, once, on the game thread. It keeps no state
// of its own beyond the transport and the service base URL; callers decide what a status means.
#pragma once

#include "online/HttpTransport.h"
#include "persistence/NameValuePair.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The service's endpoints, relative to the service base URL.
namespace Endpoint {
inline constexpr const char* USERS_REGISTER = "games/brevanta/users/register.php";
inline constexpr const char* USERS_LOGIN = "games/brevanta/users/login.php";
inline constexpr const char* USERS_UPDATE = "games/brevanta/users/update.php";
inline constexpr const char* USERS_LOGOUT = "games/brevanta/users/logout.php";
inline constexpr const char* FILES_SAVE = "games/brevanta/files/save.php";
inline constexpr const char* FILES_LOAD = "games/brevanta/files/load.php";
inline constexpr const char* FRIENDS_LIST = "games/brevanta/friends/friends.php";
inline constexpr const char* FRIENDS_SEARCH = "games/brevanta/friends/search.php";
inline constexpr const char* FRIENDS_REQUESTS = "games/brevanta/friends/requests.php";
inline constexpr const char* FRIENDS_REQUEST = "games/brevanta/friends/request.php";
inline constexpr const char* FRIENDS_ACCEPT = "games/brevanta/friends/accept.php";
inline constexpr const char* FRIENDS_DECLINE = "games/brevanta/friends/decline.php";
inline constexpr const char* GIFTS_LIST = "games/brevanta/gifts/gifts.php";
inline constexpr const char* GIFTS_SEND = "games/brevanta/gifts/send.php";
inline constexpr const char* GIFTS_CONSUME = "games/brevanta/gifts/consume.php";
inline constexpr const char* GIFTS_DECLINE = "games/brevanta/gifts/decline.php";
inline constexpr const char* CHAT_MESSAGES = "games/brevanta/chat/messages.php";
inline constexpr const char* CHAT_SEND = "games/brevanta/chat/send.php";
inline constexpr const char* LEADERBOARD_LOAD = "games/brevanta/leaderboard/load.php";
inline constexpr const char* LEADERBOARD_SAVE = "games/brevanta/leaderboard/save.php";
inline constexpr const char* LEADERBOARD_RANK = "games/brevanta/leaderboard/rank.php";
inline constexpr const char* MEDIA_ICON = "games/brevanta/media/icon.png"; // shared, not fetched
} // namespace Endpoint

class Network {
public:
    using Callback = std::function<void(int status, std::string body)>;

    // --- Requests (game thread) ---

    // GET url?form. The callback runs once, later, from deliverReplies(). A request carrying a
    // session token that is answered 401 goes once more after Accounts::renewSession gave a new
    // token (both get and post); the callback hears the last answer.
    static void get(std::string url, std::vector<NameValuePair> fields, Callback callback);
    // POST url with the form as the body. An empty callback makes a fire-and-forget request.
    static void post(std::string url, std::vector<NameValuePair> fields, Callback callback);
    // POST as above, for a caller that reads a header of the reply.
    static void postReadingHeaders(std::string url, std::vector<NameValuePair> fields,
                                   HttpTransport::HeadersReplyHandler callback);
    // Calls back with status 0 from the next deliverReplies, sending nothing: for a request that
    // must fail (a player without an account), whose caller still hears of it later, once, as of
    // every other request.
    static void failWithoutSending(Callback callback);
    // Runs the callbacks of finished requests; the frame loop calls it once per frame.
    static void deliverReplies();

    // --- Form text ---

    // name=value pairs joined by "&", in list order; names as they are, values encoded.
    static std::string encodeForm(const std::vector<NameValuePair>& fields);
    // Letters and digits as they are, every other byte as "%" and two upper-case hex digits.
    static std::string encodeValue(const std::string& value);
    // The URL a GET requests: url, "?" (also without fields) and the form.
    static std::string getUrl(const std::string& url, const std::vector<NameValuePair>& fields);

    // The value of the first header of that name (any case); empty text when there is none.
    static std::string headerValue(const HttpHeaders& headers, const std::string& name);

    // --- Set-up (start-up, tests) ---

    // Installs the transport, destroying the previous one (its outstanding requests are
    // abandoned). Null installs the offline transport, which answers every request with status
    // 0; it is also what runs until a transport is set.
    static void setTransport(std::unique_ptr<HttpTransport> transport);
    static HttpTransport& getTransport();

    // The service base URL, ending in "/": the one set, else $ORVALIS_SERVICE_URL, else the
    // local service, http://127.0.0.1:8088/.
    static std::string getServiceUrl();
    // Sets the base URL ("/" appended when missing); empty text returns to the default.
    static void setServiceUrl(const std::string& url);
    // The base URL followed by the endpoint path.
    static std::string urlFor(const std::string& path);
};
