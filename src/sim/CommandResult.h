// CommandResult: what a player's order given through a menu came to. The screens show it and the
// autopilot reads it; the model has already acted on it (charged, changed, or posted the refusal
// as event 1).
//
// Refusals of orders whose button the menus disable (a locked item, a building at full health, a
// wrong state) carry no message key and post nothing: no player can give them. Refusals the
// player can run into carry the key of the message posted with event 1.
#pragma once

#include <string>
#include <utility>

class IEventPacket;

// The two currencies.
enum class Currency {
    MONEY,
    GOLD,
};

struct CommandResult {
    enum Outcome {
        DONE,       // carried out and charged
        OFFER_GOLD, // the money is short but `gold` gold would do; nothing changed yet
        REFUSED,    // nothing changed
    };

    Outcome outcome = REFUSED;
    int gold = 0;           // OFFER_GOLD: the whole gold price offered in place of the money
    std::string messageKey; // REFUSED: key of the message posted with event 1; empty: none

    static CommandResult done() { return {DONE, 0, {}}; }
    static CommandResult offerGold(int gold) { return {OFFER_GOLD, gold, {}}; }
    static CommandResult refused(std::string key = {}) { return {REFUSED, 0, std::move(key)}; }

    bool isDone() const { return outcome == DONE; }
};

// Posts the message of a refusal as event 1 about `packet` (may be null): the localised text of
// `key`, every "%" in it replaced by `number` when that is given. Returns the refusal.
CommandResult refuseWithMessage(const std::string& key, IEventPacket* packet = nullptr,
                                const std::string& number = {});
