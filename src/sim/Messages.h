// Messages for the player from the model: a refused order or a warning is posted as event 1
// with the text of a language key. Until the language table exists the lookup gives the key
// itself, so tests and logs read the key; the language table replaces localizedText alone.
#pragma once

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"

#include <string>

// The text of a language key in the player's language.
inline std::string localizedText(const std::string& key) {
    return key;
}

// Posts event 1 with a text already in the player's language (one with a number or name put in
// place of its "%"), about `packet` (may be null).
inline void postMessageText(const std::string& text, IEventPacket* packet = nullptr) {
    bb::EventDispatcher::getInstance()->notify(EVENT_SHOW_MESSAGE, packet, text);
}

// Posts event 1 with the localised text of the key, about `packet` (may be null).
inline void postMessage(const std::string& key, IEventPacket* packet = nullptr) {
    postMessageText(localizedText(key), packet);
}
