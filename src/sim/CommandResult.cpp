/*
 * Refusing an order in one step: the text is looked up, completed and posted before the result
 * carries the same key back.
 */
#include "sim/CommandResult.h"

#include "core/String.h"
#include "progression/Messages.h"

CommandResult refuseWithMessage(const std::string& key, IEventPacket* packet,
                                const std::string& number) {
    std::string text = localizedText(key);
    if (!number.empty()) {
        text = bb::String::replaceFromStringOccurenceOf(text, "%", number);
    }
    postMessageText(text, packet);
    return CommandResult::refused(key);
}
