/*
 * Runs an airline's dealings with the airport as a state machine. Each update counts the timers
 * down and makes at most one state change, driven by the airport's reputation, the airline's own
 * reputation or elapsed time. Accepting an offer, ending a contract and cutting a wait short are
 * requests from outside, refused with false in the wrong state. The whole state is saved and
 * restored by key, so both sides must use the same names.
 */
#include "model/Airline.h"

#include "core/EventDispatcher.h"
#include "core/EventTypes.h"
#include "persistence/ElementReader.h"
#include "persistence/JsonObject.h"

Airline::Airline(int airlineId) : GameObject(GROUP_ID, 1, 1, 1, 1, airlineId) {
    kinds |= KIND;
}

void Airline::getData(JsonObject& data) {
    GameObject::getData(data);
    data.addNameValue("airlineID", type);
    data.addNameValue("timeToOffer", timeToOffer);
    data.addNameValue("rep", rep);
    data.addNameValue("timeSinceOffer", timeSinceOffer);
    data.addNameValue("timeToNextPlane", timeToNextPlane);
    data.addNameValue("state", state);
    data.addNameValue("lowRepWarnSent", static_cast<int>(lowRepWarnSent));
    writeStats(data, stats, stats.gameTime);
}

void Airline::setData(Json& data, std::string group, int index) {
    GameObject::setData(data, group, index);
    const ElementReader e{data, group, index};
    type = e.integer("airlineID");
    timeToOffer = e.decimal("timeToOffer");
    rep = e.decimal("rep");
    timeSinceOffer = e.decimal("timeSinceOffer");
    timeToNextPlane = e.decimal("timeToNextPlane");
    state = e.integer("state");
    // A state this airline does not know would leave it stuck for good; it starts over instead.
    if (state < NOT_AVAILABLE || state > OFFERING) {
        // The range check relies on the two bounds being the lowest and highest states; a state
        // numbered above OFFERING would be reset on every load.
        state = NOT_AVAILABLE;
    }
    lowRepWarnSent = e.boolean("lowRepWarnSent");
    readStats(e, stats);
}

void Airline::update(float airportRep, float dt) {
    timeToOffer -= dt;
    timeToNextPlane -= dt;
    switch (state) {
    case NOT_AVAILABLE:
        if (airportRep >= threshold) {
            state = OFFERING;
            timeSinceOffer = 0;
            rep = 100;
            post(EVENT_AIRLINE_OFFER, EVENT_DELAY);
        }
        break;
    case WAIT_AFTER_TERMINATE:
    case WAIT_AFTER_EXPIRED:
    case WAIT_AFTER_PLAYER_END:
        // The airport's reputation is not checked here; if it is below the threshold, the next
        // update takes the offer back.
        if (timeToOffer <= 0) {
            state = OFFERING;
            timeSinceOffer = 0;
            post(EVENT_AIRLINE_OFFER, EVENT_DELAY);
        }
        break;
    case CONTRACTED:
        // This compares the airline's own reputation, not the airport's, and equality keeps the
        // contract.
        if (threshold > rep) {
            state = WAIT_AFTER_TERMINATE;
            timeToOffer = WAIT_AFTER_TERMINATE_TIME;
            post(EVENT_CONTRACT_TERMINATED, EVENT_DELAY);
        }
        break;
    case OFFERING:
        if (airportRep < threshold) {
            state = NOT_AVAILABLE;
            break;
        }
        timeSinceOffer += dt;
        if (timeSinceOffer > OFFER_LIFETIME) {
            state = WAIT_AFTER_EXPIRED;
            timeSinceOffer = 0;
            timeToOffer = WAIT_AFTER_OFFER_TIME;
            post(EVENT_AIRLINE_OFFER_WITHDRAWN, EVENT_DELAY);
        }
        break;
    default:
        break;
    }
}

void Airline::addRep(float x) {
    rep += x;
    // With a threshold of 30, a drop from 36 to 34 warns, being below 35; a gain never does.
    if (rep < threshold + 5 && x < 0 && !lowRepWarnSent) {
        post(EVENT_AIRLINE_REP_LOW, 0);
        lowRepWarnSent = true;
    }
    if (rep < 0) {
        rep = 0;
    }
}

bool Airline::acceptOffer() {
    if (state != OFFERING) {
        return false;
    }
    state = CONTRACTED;
    rep = 100;
    post(EVENT_CONTRACT_SIGNED, 0);
    return true;
}

bool Airline::endContract() {
    if (state != CONTRACTED) {
        return false;
    }
    state = WAIT_AFTER_PLAYER_END;
    timeToOffer = WAIT_AFTER_OFFER_TIME;
    return true;
}

// Unlike a wait that runs out in update, this posts no event.
bool Airline::shortenWait() {
    if (state != WAIT_AFTER_TERMINATE && state != WAIT_AFTER_EXPIRED &&
        state != WAIT_AFTER_PLAYER_END) {
        return false;
    }
    state = OFFERING;
    timeSinceOffer = 0;
    return true;
}

// State changes are made before their post, so a listener finds the new state.
void Airline::post(int eventType, float delay) {
    bb::EventDispatcher::getInstance()->notify(eventType, this, "", delay);
}
