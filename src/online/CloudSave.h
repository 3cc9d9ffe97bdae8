// CloudSave: saved games on the web service. The own save is uploaded with every save (the
// save format calls upload); any player's save can be downloaded to visit that airport, which
// raises EVENT_VISIT_AIRPORT with the document for the airport scene.
#pragma once

#include <functional>
#include <string>

class CloudSave {
public:
    using Done = std::function<void(bool ok)>; // optional: whether it worked

    // Uploads the save document of the settings' player's airport. A player without an
    // account (no id or token) sends nothing; `done` is then called with false later, from
    // Network::deliverReplies, like every reply.
    static void upload(std::string document, std::string airportName, Done done = {});
    // Downloads the save of the player with that userid; on success posts EVENT_VISIT_AIRPORT
    // with the document as the event's text. Otherwise nothing changes.
    static void downloadSave(std::string userid, Done done = {});
};
