// The HTTP(S) front of the service, over Boost.Beast: a few I/O threads read and write every
// connection asynchronously, and the handlers' database work runs on a bounded pool of worker
// threads, so a slow client or a slow database holds neither the other connections nor the
// I/O threads. Every connection has deadlines (the request head, the body in proportion to its
// size, an idle keep-alive wait, the reply), and open connections are capped per client
// address and in all.
#pragma once

#include "Endpoints.h"
#include "Options.h"

#include <memory>
#include <string>

namespace service {

class HttpService {
public:
    HttpService(Services& services, const Options& options);
    ~HttpService();

    // Binds the listening socket (and loads the TLS certificate); false with a reason when
    // that fails.
    bool bind(std::string& error);
    int port() const;
    // Serves until stop(); returns false if serving failed.
    bool run();
    // Stops taking connections and closes the idle ones; run() returns once the requests under
    // way are answered. Safe from any thread.
    void stop();

    struct Server;

private:
    std::shared_ptr<Server> server;
};

} // namespace service
