// The HTTP(S) front of the service: routes each endpoint to its handler, decodes forms,
// enforces the body limit and writes one log line per request.
#pragma once

#include "Endpoints.h"
#include "Options.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace service {

class HttpService {
public:
    HttpService(Services& services, const Options& options);
    ~HttpService();

    // Binds the listening socket; false with a reason when that fails.
    bool bind(std::string& error);
    int port() const { return boundPort; }
    // Serves until stop(); returns false if serving failed.
    bool run();
    // Stops taking connections; run() returns once the requests under way are answered.
    // Safe from any thread.
    void stop();

private:
    void addRoutes();

    Services& services;
    Options options;
    std::unique_ptr<httplib::Server> server;
    int listenSocket = -1; // the listening socket, seen while binding
    int boundPort = 0;
};

} // namespace service
