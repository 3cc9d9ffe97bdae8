/*
 * Turns a command's gold offer into a dialog whose confirmation runs later, after this function
 * has returned. The callback therefore keeps plain pointers and its own copy of `confirm`, and the
 * airport must outlive the dialog.
 */
#include "ui/construction/GoldOffer.h"

#include "core/String.h"
#include "model/Airport.h"
#include "model/Building.h"
#include "progression/Messages.h"
#include "ui/hud/AlertDialog.h"

#include <algorithm>
#include <utility>

void offerGoldInstead(const CommandResult& result, Airport& airport, Building& building,
                      std::function<void(Building&)> confirm) {
    if (result.outcome != CommandResult::OFFER_GOLD) {
        return;
    }
    const std::string text = bb::String::replaceFromStringOccurenceOf(
        localizedText("usegoldinstead"), "%", bb::String::toString(result.gold));
    Airport* where = &airport;
    Building* target = &building;
    AlertDialog::show(
        localizedText("shop"), text, nullptr,
        [where, target, confirm = std::move(confirm)] {
            // The building may have gone while the dialog was open.
            const auto& objects = where->objects;
            // The pointer is only compared here; it is dereferenced once the list proves the
            // building is still there.
            if (std::find(objects.begin(), objects.end(), target) != objects.end()) {
                confirm(*target);
            }
        },
        AlertDialog::KIND_GOLD);
}
