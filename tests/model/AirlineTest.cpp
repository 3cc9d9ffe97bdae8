// The airline's offer and contract state machine, its reputation warning, and its menu actions.
#include "model/Airline.h"

#include "core/EventTypes.h"
#include "support/EventRecorder.h"
#include "support/SavedObject.h"

#include <gtest/gtest.h>

namespace {

// An airline of id 3 with threshold 20, recording the events it posts.
class AirlineTest : public ::testing::Test {
protected:
    // The numbers below rest on this threshold: an offer is tested with airport reputations just
    // under and over 20, and the low-reputation warning belongs to values under 20 + 5 = 25.
    void SetUp() override { airline.threshold = 20; }
    EventRecorder events;
    Airline airline{3};
};

TEST_F(AirlineTest, OfferComesTwoSecondsLaterAndFallsBackSilently) {
    airline.rep = 40;
    // The first argument is the airport's reputation and the second the seconds passed. 19.9 is
    // just short of the threshold of 20, so no offer is made yet.
    airline.update(19.9f, 1);
    EXPECT_EQ(airline.state, Airline::NOT_AVAILABLE);
    airline.update(25, 1);
    EXPECT_EQ(airline.state, Airline::OFFERING);
    // Making an offer resets the airline's own reputation, here from 40 to 100.
    EXPECT_FLOAT_EQ(airline.rep, 100);
    EXPECT_FLOAT_EQ(airline.timeToNextPlane, 3);
    // The offer event is posted with a delay of 2 s: nothing is heard after 1.5 s, and the further
    // 0.5 s delivers it.
    EXPECT_TRUE(events.drain(1.5f).empty());
    EXPECT_EQ(events.drain(0.5f), (std::vector<Heard>{{EVENT_AIRLINE_OFFER, &airline, 0}}));

    airline.update(19, 1);
    EXPECT_EQ(airline.state, Airline::NOT_AVAILABLE);
    EXPECT_TRUE(events.drain(5).empty());
}

TEST_F(AirlineTest, UnansweredOfferIsWithdrawnAndReturnsFiveDaysLater) {
    airline.update(25, 0);
    events.drain(2);
    // The offer expires when its age exceeds 5 x 86400 = 432000 s. The update that made the offer
    // passed 0 s, so this step lands exactly on the limit and the next second crosses it.
    airline.update(25, 432000); // exactly five days: not yet over
    EXPECT_EQ(airline.state, Airline::OFFERING);
    airline.update(25, 1);
    EXPECT_EQ(airline.state, Airline::WAIT_AFTER_EXPIRED);
    EXPECT_FLOAT_EQ(airline.timeToOffer, 432000);
    EXPECT_FLOAT_EQ(airline.timeSinceOffer, 0);
    EXPECT_EQ(events.drain(2), (std::vector<Heard>{{EVENT_AIRLINE_OFFER_WITHDRAWN, &airline, 0}}));

    // The wait ends as soon as the countdown reaches zero: 431999 s leave 1 s, and the next second
    // brings the offer back.
    airline.update(0, 431999);
    EXPECT_EQ(airline.state, Airline::WAIT_AFTER_EXPIRED);
    airline.update(0, 1); // the wait ignores the airport's reputation
    EXPECT_EQ(airline.state, Airline::OFFERING);
    EXPECT_EQ(events.drain(2), (std::vector<Heard>{{EVENT_AIRLINE_OFFER, &airline, 0}}));
}

TEST_F(AirlineTest, ContractEndsWhenRepFallsBelowThreshold) {
    airline.state = Airline::CONTRACTED;
    // 24 - 1 = 23 is below 25 and warns. The next decrease to 22 stays silent because
    // lowRepWarnSent is already set, and the small increase gives 22.05.
    airline.rep = 24;
    airline.addRep(-1);
    airline.addRep(-1);
    airline.addRep(0.05f);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_AIRLINE_REP_LOW, &airline, 0}}));
    EXPECT_TRUE(airline.lowRepWarnSent);

    airline.update(100, 1);
    EXPECT_EQ(airline.state, Airline::CONTRACTED); // 22.05 still keeps it
    // 22.05 - 30 would be negative, so the reputation stops at 0. The contract itself ends in the
    // next update, not in addRep.
    airline.addRep(-30);
    EXPECT_FLOAT_EQ(airline.rep, 0);
    airline.update(100, 1);
    EXPECT_EQ(airline.state, Airline::WAIT_AFTER_TERMINATE);
    EXPECT_FLOAT_EQ(airline.timeToOffer, 86400);
    EXPECT_TRUE(events.drain(1.5f).empty());
    EXPECT_EQ(events.drain(0.5f), (std::vector<Heard>{{EVENT_CONTRACT_TERMINATED, &airline, 0}}));
}

TEST_F(AirlineTest, RepWarningOnlyOnADecreaseNearTheThreshold) {
    airline.rep = 10;
    airline.addRep(1); // an increase never warns
    airline.rep = 26;
    airline.addRep(-1); // 25 is not below threshold + 5
    EXPECT_TRUE(events.drain().empty());
    EXPECT_FALSE(airline.lowRepWarnSent);
}

TEST_F(AirlineTest, MenuActionsAreRefusedInTheWrongState) {
    EXPECT_FALSE(airline.acceptOffer());
    EXPECT_FALSE(airline.endContract());
    EXPECT_FALSE(airline.shortenWait());

    // The state is written directly to reach the menu actions without waiting for the delayed
    // offer event, which would otherwise mix with the signing event.
    airline.state = Airline::OFFERING;
    airline.rep = 50;
    EXPECT_TRUE(airline.acceptOffer());
    EXPECT_EQ(airline.state, Airline::CONTRACTED);
    EXPECT_FLOAT_EQ(airline.rep, 100);
    EXPECT_EQ(events.drain(), (std::vector<Heard>{{EVENT_CONTRACT_SIGNED, &airline, 0}}));

    EXPECT_TRUE(airline.endContract());
    EXPECT_EQ(airline.state, Airline::WAIT_AFTER_PLAYER_END);
    EXPECT_FLOAT_EQ(airline.timeToOffer, 432000);

    // A leftover age of 7 s must not count against the new offer, so shortenWait starts it again
    // at 0.
    airline.timeSinceOffer = 7;
    EXPECT_TRUE(airline.shortenWait());
    EXPECT_EQ(airline.state, Airline::OFFERING);
    EXPECT_FLOAT_EQ(airline.timeSinceOffer, 0);
    // This drain covers both calls since the signing: neither ending the contract nor shortening
    // the wait posts an event.
    EXPECT_TRUE(events.drain(5).empty());
}

TEST_F(AirlineTest, SaveRoundTrip) {
    airline.state = Airline::CONTRACTED;
    airline.rep = 61.5f;
    airline.timeToOffer = -3;
    airline.timeSinceOffer = 12;
    airline.timeToNextPlane = 44.5f;
    airline.lowRepWarnSent = true;
    // The values follow the member order: landings, delays, takeoffs, crashes, diverts,
    // sessionTime, gameTime. Distinct large times show up any mix-up of the last two.
    airline.stats = {4, 1, 3, 1, 2, 600, 9000, 0, 0};
    SavedObject saved(airline);
    EXPECT_EQ(saved.get("airlineID"), "3");
    EXPECT_EQ(saved.get("typeId"), "39");
    EXPECT_EQ(saved.get("gametime"), "9000");

    Airline loaded(3);
    saved.restoreInto(loaded);
    EXPECT_EQ(loaded.type, 3);
    EXPECT_EQ(loaded.state, Airline::CONTRACTED);
    EXPECT_FLOAT_EQ(loaded.rep, 61.5f);
    EXPECT_FLOAT_EQ(loaded.timeToOffer, -3);
    EXPECT_FLOAT_EQ(loaded.timeSinceOffer, 12);
    EXPECT_FLOAT_EQ(loaded.timeToNextPlane, 44.5f);
    EXPECT_TRUE(loaded.lowRepWarnSent);
    EXPECT_EQ(loaded.stats.landings, 4);
    EXPECT_EQ(loaded.stats.delays, 1);
    EXPECT_EQ(loaded.stats.takeoffs, 3);
    EXPECT_EQ(loaded.stats.crashes, 1);
    EXPECT_EQ(loaded.stats.diverts, 2);
    EXPECT_EQ(loaded.stats.sessionTime, 600);
    EXPECT_EQ(loaded.stats.gameTime, 9000);

    // A state the airline does not know starts it over as not available.
    Json unknown(savedElement(R"("airlineID":"3","state":"9")"));
    // The airline was CONTRACTED just before, so this also shows that the fallback replaces the
    // old state instead of keeping it.
    loaded.setData(unknown, SavedObject::GROUP, 0);
    EXPECT_EQ(loaded.state, Airline::NOT_AVAILABLE);
}

} // namespace
