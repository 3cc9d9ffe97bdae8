// Test servers on loopback for the web client: an HTTP (or HTTPS) server that records every
// request and answers with a status and body chosen per path, and a silent server that accepts
// connections and never answers. Plus waiting for replies on the test's (game) thread.
#pragma once

#include "online/HttpTransport.h"

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct RecordedRequest {
    std::string method;      // "GET" or "POST"
    std::string target;      // path and query as sent
    std::string body;        // request body
    std::string contentType; // Content-Type header, if any
};

class LoopbackServer {
public:
    // A plain HTTP server, or an HTTPS one when a server is given.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> given = nullptr)
        : server(given ? std::move(given) : std::make_unique<httplib::Server>()) {
        auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex);
            requests.push_back({request.method, request.target, request.body,
                                request.get_header_value("Content-Type")});
            auto reply = replies.find(request.path);
            int status = reply == replies.end() ? 200 : reply->second.first;
            response.status = status;
            response.set_content(reply == replies.end() ? "ok" : reply->second.second,
                                 "text/plain");
        };
        server->set_keep_alive_max_count(1); // idle connections would hold the server's threads
        server->Get(".*", handle);
        server->Post(".*", handle);
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) { // stop() before the loop starts would not stop it
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer() {
        server->stop();
        thread.join();
    }

    // The base URL ("http://127.0.0.1:PORT/" or https).
    std::string url(const std::string& scheme = "http", const std::string& host = "127.0.0.1") {
        return scheme + "://" + host + ":" + std::to_string(port) + "/";
    }
    void reply(const std::string& path, int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        replies[path] = {status, body};
    }
    std::vector<RecordedRequest> received() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

private:
    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<RecordedRequest> requests;                      // in arrival order
    std::map<std::string, std::pair<int, std::string>> replies; // by path: status, body
};

// Listens on loopback and never accepts: the kernel completes the handshake and the request is
// sent, but no byte ever comes back.
class SilentServer {
public:
    SilentServer() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd, 16);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(fd); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    int fd = -1;
    int port = 0;
};

// Calls deliverReplies on this thread until `done` holds or the time is up; false on time-out.
inline bool deliverUntil(const std::function<void()>& deliver, const std::function<bool()>& done,
                         double seconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        deliver();
    }
    return true;
}

// What a reply handler saw: how often it ran, on which thread, with what.
struct ReplyLog {
    int calls = 0;
    int status = -1;
    std::string body;
    std::thread::id thread;

    HttpTransport::ReplyHandler handler() {
        return [this](int replyStatus, std::string replyBody) {
            ++calls;
            status = replyStatus;
            body = std::move(replyBody);
            thread = std::this_thread::get_id();
        };
    }
};
