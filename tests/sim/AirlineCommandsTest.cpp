// The airline menu's action: the price and currency of each paid action, paying it, and
// accepting an offer only for a fleet the airport can serve.
#include "sim/AirlineCommands.h"

#include "CommandFixture.h"
#include "model/Airline.h"

#include <gtest/gtest.h>

namespace {

// Drives the airline menu's commands against a test airport and checks the result, the airline's
// state, both currencies and the events. Each case creates an airline in a chosen state, sets the
// funds and then asks for a price, pays, or accepts an offer. The helper that adds an airline
// drains the recorder, so later checks see what the command itself posted. Accepting an offer also
// depends on the buildings placed beforehand and must leave the airplane pool as it was.
class AirlineCommandsTest : public CommandTest {
protected:
    Airline* airline(int id, int state) {
        Airline* made = Factory::createAirline(id, commandCatalogue());
        made->state = state;
        airport.addAirline(made);
        events.drain();
        return made;
    }
    // The buildings every airplane type 3 needs; type 7 also needs a terminal of type 3.
    void buildForTypeThree() {
        // A failed ASSERT returns from this helper but not from the test that called it, so the
        // test would go on with buildings missing.
        ASSERT_NE(place(25, 1, 2, 2), nullptr);
        ASSERT_NE(place(29, 2, 2, 5), nullptr);
        ASSERT_NE(place(30, 1, 6, 5), nullptr);
        ASSERT_NE(place(33, 1, 9, 5), nullptr);
        ASSERT_NE(place(34, 0, 11, 5), nullptr);
    }
    int activePooledPlanes() {
        int count = 0;
        for (const auto& plane : Factory::getPlanePool()) {
            // Each active airplane adds 1, so the sum is the number in use.
            count += plane->active;
        }
        return count;
    }
};

TEST_F(AirlineCommandsTest, EachPaidActionHasOneCurrencyAndItsEffect) {
    struct Case {
        int state;
        Currency currency;
        int cost;
        const char* key;
        int stateAfter;
    };
    const Case cases[] = {
        {Airline::WAIT_AFTER_TERMINATE, Currency::GOLD, 5, "unblacklistMsg", Airline::OFFERING},
        {Airline::WAIT_AFTER_EXPIRED, Currency::GOLD, 6, "unWithrawMsg", Airline::OFFERING},
        {Airline::WAIT_AFTER_PLAYER_END, Currency::GOLD, 7, "unrejectOferMsg", Airline::OFFERING},
        {Airline::CONTRACTED, Currency::MONEY, 800, "rovokeCMsg", Airline::WAIT_AFTER_PLAYER_END},
    };
    for (const Case& c : cases) {
        Airline* northwind = airline(1, c.state);
        // A value other than 0, so that the reset after a return to OFFERING is visible.
        northwind->timeSinceOffer = 99;
        const std::optional<AirlineActionPrice> price =
            AirlineCommands::getActionPrice(*northwind, commandCatalogue());
        ASSERT_TRUE(price.has_value()) << c.state;
        EXPECT_EQ(price->currency, c.currency) << c.state;
        EXPECT_EQ(price->cost, c.cost) << c.state;
        EXPECT_EQ(price->messageKey, c.key);

        // Enough of both currencies for each row, so the amount that stays the same shows which
        // one was not charged. Ending a contract takes 800 of the 1000 money and leaves the 10
        // gold.
        airport.setMoney(1000);
        airport.setGold(10);
        EXPECT_TRUE(AirlineCommands::payAction(airport, *northwind, commandCatalogue()).isDone());
        EXPECT_EQ(northwind->state, c.stateAfter) << c.state;
        const bool gold = c.currency == Currency::GOLD;
        EXPECT_FLOAT_EQ(airport.getMoney(), gold ? 1000 : 200) << c.state;
        EXPECT_EQ(airport.getGold(), gold ? 10 - c.cost : 10) << c.state;
        if (c.stateAfter == Airline::OFFERING) {
            EXPECT_FLOAT_EQ(northwind->timeSinceOffer, 0);
        } else {
            // Five days in seconds: 5 * 86400 = 432000.
            EXPECT_FLOAT_EQ(northwind->timeToOffer, 432000); // 5D00:00:00
        }
    }
    for (const int state : {Airline::NOT_AVAILABLE, Airline::OFFERING}) {
        // These two states have no paid action, so there is no price, and paying is refused
        // without a message or a change of state.
        Airline* northwind = airline(1, state);
        EXPECT_FALSE(AirlineCommands::getActionPrice(*northwind, commandCatalogue()).has_value());
        EXPECT_EQ(AirlineCommands::payAction(airport, *northwind, commandCatalogue()).outcome,
                  CommandResult::REFUSED);
        EXPECT_EQ(northwind->state, state);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(AirlineCommandsTest, AShortCurrencyChangesNothing) {
    struct Case {
        int state;
        float money;
        int gold;
    };
    // Each row is one unit short in the currency it needs and rich in the other: 4 gold of 5, 5
    // gold of 6, 799 money of 800. Paying with the other currency would show up.
    const Case cases[] = {{Airline::WAIT_AFTER_TERMINATE, 100000, 4},
                          {Airline::WAIT_AFTER_EXPIRED, 100000, 5},
                          {Airline::CONTRACTED, 799, 1000}};
    for (const Case& c : cases) {
        Airline* northwind = airline(1, c.state);
        airport.setMoney(c.money);
        airport.setGold(c.gold);
        events.drain();
        EXPECT_EQ(AirlineCommands::payAction(airport, *northwind, commandCatalogue()).messageKey,
                  "getgold");
        EXPECT_EQ(northwind->state, c.state);
        EXPECT_FLOAT_EQ(airport.getMoney(), c.money);
        EXPECT_EQ(airport.getGold(), c.gold);
        EXPECT_EQ(messages(), std::vector<std::string>{"getgold"});
    }
}

TEST_F(AirlineCommandsTest, AnOfferIsAcceptedOnlyForAFleetTheAirportServes) {
    buildForTypeThree();
    Airline* northwind = airline(1, Airline::OFFERING); // flies type 3
    // Type 7 needs a terminal that is not built here, so one unsupported type is enough to refuse
    // the whole fleet.
    Airline* heavy = airline(2, Airline::OFFERING);     // flies types 3 and 7
    northwind->rep = 40;
    // Counted before both calls, since checking a fleet borrows airplanes from the pool.
    const int active = activePooledPlanes();

    EXPECT_TRUE(AirlineCommands::acceptOffer(airport, *northwind, commandCatalogue()).isDone());
    EXPECT_EQ(northwind->state, Airline::CONTRACTED);
    // Signing raises the airline's rep from 40 to 100.
    EXPECT_FLOAT_EQ(northwind->rep, 100);
    EXPECT_EQ(events.drainTypes(),
              (std::vector<int>{EVENT_CONTRACT_SIGNED, EVENT_AIRLINES_CHANGED}));

    const CommandResult refused = AirlineCommands::acceptOffer(airport, *heavy, commandCatalogue());
    EXPECT_EQ(refused.messageKey, "ntAllPlanesSupported");
    EXPECT_EQ(heavy->state, Airline::OFFERING);
    EXPECT_EQ(events.drainTypes(), (std::vector<int>{EVENT_SHOW_MESSAGE, EVENT_AIRLINES_CHANGED}));
    // The airplanes asked about went back to the pool.
    EXPECT_EQ(activePooledPlanes(), active);

    // Only an open offer can be accepted.
    EXPECT_EQ(AirlineCommands::acceptOffer(airport, *northwind, commandCatalogue()).outcome,
              CommandResult::REFUSED);
    EXPECT_FALSE(delivers(EVENT_AIRLINES_CHANGED));
}

} // namespace
