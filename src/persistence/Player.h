// Player: one account of the web service, the own player's (kept in the settings) or another's
// (a friend, a sender, a leader). A plain value, copied freely.
#pragma once

#include <string>

struct Player {
    std::string email;  // e-mail address; "guestemail" for guest accounts
    std::string pass;   // SHA-256 digest of the password as 64 hex digits, never the password
    std::string userid; // account id given by the service; empty until registered or logged in
    std::string user;   // user name shown to other players
    int score = 0;      // last posted leaderboard score
    int region = 0;     // leaderboard region chosen at the first start
    // Session token the service handed out at registration or login; proves to the service
    // that a request acts for this player. The own player's only; empty for everyone else.
    std::string token;

    // pass = the SHA-256 digest of the text's bytes, 64 lower-case hex digits.
    void setPassword(const std::string& password);
};
