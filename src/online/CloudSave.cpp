// Save upload and download requests.
#include "online/CloudSave.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "online/Network.h"
#include "online/Requests.h"
#include "persistence/Log.h"
#include "persistence/Settings.h"

#include <utility>

void CloudSave::upload(std::string document, std::string airportName, Done done) {
    const Player& player = Settings::getInstance().player;
    // A player without an account has no save on the service to replace: nothing is sent
    // (the service would refuse it, every autosave). The failure still comes later, as a reply.
    if (player.userid.empty() || player.token.empty()) {
        Network::failWithoutSending([done = std::move(done)](int, std::string) {
            if (done) {
                done(false);
            }
        });
        return;
    }
    Network::post(Network::urlFor(Endpoint::FILES_SAVE),
                  Requests::withToken({{"user_id", player.userid},
                                       {"data", std::move(document)},
                                       {"airportname", std::move(airportName)}},
                                      player),
                  Requests::reportOutcome("save on server successed", "file note saved on server",
                                          std::move(done)));
}

void CloudSave::downloadSave(std::string userid, Done done) {
    Network::get(Network::urlFor(Endpoint::FILES_LOAD), {{"userid", std::move(userid)}},
                 [done = std::move(done)](int status, std::string body) {
                     // An empty document is no save: visiting it would show an empty airport.
                     bool ok = status == 200 && !body.empty();
                     if (ok) {
                         bb::EventDispatcher::getInstance()->notify(EVENT_VISIT_AIRPORT, nullptr,
                                                                    body);
                     } else {
                         Log::write("cant get to the server");
                     }
                     if (done) {
                         done(ok);
                     }
                 });
}
