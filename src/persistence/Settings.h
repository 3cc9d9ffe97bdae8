// Settings: the process-wide record of what belongs to the player rather than to an airport —
// volumes, language, tutorial and registration flags, the own account and friend list — kept in
// "settings.json" in the writable data directory. The account's password digest ("pass") and
// session token ("token") are stored encrypted; see Settings.cpp for the scheme.
#pragma once

#include "persistence/FriendList.h"
#include "persistence/Player.h"

#include <string>

class Settings {
public:
    // The singleton; the first call creates it with the defaults and loads "settings.json".
    static Settings& getInstance();

    // The defaults below; nothing is read. Tests make their own instances.
    Settings() = default;

    // Reads "settings.json" when it exists; without the file nothing changes. Keys the file lacks
    // read as 0, false or empty text. A "pass" or "token" found in clear text is taken over and
    // the file is saved again at once, encrypted. Then the friend list is requested.
    // The settings are loaded once: later calls on the same record do nothing (start-up reaches
    // load() through getInstance() and again directly, and each load asked for the friends).
    void load();
    // Replaces "settings.json" (atomically). False when it could not be written.
    bool save() const;

    // Empties the friend list and requests the player's friends; the reply fills it later.
    void updateFriends();
    // Whether the friend list holds that player as a friend, or as the player's open request.
    bool isFriend(const Player& other) const;
    bool isFriendRequested(const Player& other) const;

    float musicVolume = 10;       // music volume, 0 to 100
    float sfxVolume = 50;         // effects volume, 0 to 100
    Player player;                // the own account; empty until registered or logged in
    FriendList friends;           // own friend list (updateFriends); not saved
    int shopPageGroupId = 0;      // shop page shown last in this run (group id); not saved
    int shopScrollOffset = 0;     // its scroll offset, points; not saved
    std::string shopPageGroupKey; // its group key; not saved
    int language = 1;             // chosen language id
    bool languagesShown = false;  // the language screen was shown once
    bool tutorialDone = false;    // the tutorial was completed (or skipped by logging in)
    bool registered = false;      // the account exists on the service
    bool loaded = false;          // load() has run on this record; not saved

    // The fixed passwords of guest and social-network accounts, whose digests those accounts
    // sign up with (the program may set others at start-up); not saved.
    std::string guestPassword = "guest";
    std::string socialPassword = "social";
};
