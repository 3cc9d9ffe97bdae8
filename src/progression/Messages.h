// Messages for the player from the model: a refused order or a warning is posted as event 1
// with the text of a language key. Texts come from the language the program installs with
// setTextLanguage; until one is installed the lookup gives the key itself, so tests and logs
// read keys.
#pragma once

#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/EventTypes.h"

#include <string>

class Language;

// The language of the player's texts (not owned); null gives keys back. The programs install
// &Language::getInstance() once at start-up.
void setTextLanguage(Language* language);
Language* getTextLanguage();

// The text of a language key in the player's language: the table's text (empty for a key the
// table lacks), or the key itself while no language is installed.
std::string localizedText(const std::string& key);

// Posts event 1 with a text already in the player's language (one with a number or name put in
// place of its "%"), about `packet` (may be null).
inline void postMessageText(const std::string& text, IEventPacket* packet = nullptr) {
    bb::EventDispatcher::getInstance()->notify(EVENT_SHOW_MESSAGE, packet, text);
}

// Posts event 1 with the localised text of the key, about `packet` (may be null).
inline void postMessage(const std::string& key, IEventPacket* packet = nullptr) {
    postMessageText(localizedText(key), packet);
}
