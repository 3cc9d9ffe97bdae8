// Settings: the process-wide record of what belongs to the player rather than to an airport —
// volumes, language, tutorial and registration flags, the own account — kept in "settings.json"
// in the writable data directory. The account's password digest ("pass") is stored encrypted;
// see Settings.cpp for the scheme.
#pragma once

#include "online/Player.h"

#include <string>

class Settings {
public:
    // The singleton; the first call creates it with the defaults and loads "settings.json".
    static Settings& getInstance();

    // The defaults below; nothing is read. Tests make their own instances.
    Settings() = default;

    // Reads "settings.json" when it exists; without the file nothing changes. Keys the file lacks
    // read as 0, false or empty text. A "pass" found in clear text is taken over and the file is
    // saved again at once, encrypted.
    void load();
    // Replaces "settings.json" (atomically). False when it could not be written.
    bool save() const;

    float musicVolume = 10;       // music volume, 0 to 100
    float sfxVolume = 50;         // effects volume, 0 to 100
    Player player;                // the own account; empty until registered or logged in
    int shopPageGroupId = 0;      // shop page shown last in this run (group id); not saved
    int shopScrollOffset = 0;     // its scroll offset, points; not saved
    std::string shopPageGroupKey; // its group key; not saved
    int language = 1;             // chosen language id
    bool languagesShown = false;  // the language screen was shown once
    bool tutorialDone = false;    // the tutorial was completed (or skipped by logging in)
    bool registered = false;      // the account exists on the service
};
