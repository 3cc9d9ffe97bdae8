// ATController: air traffic control. It decides when airplanes arrive, of which contracted
// airline and type, and on which runway they are to land, and what happens when they are due:
// a normal landing, a damaged landing on a worn runway, an emergency, or a diversion. Arrivals
// come in waves whose pace (busy, medium, quiet) a small fuzzy rule set chooses from the
// airport's level and how its reputation moved against what the last wave could have earned.
// It also sends the background road traffic.
//
// Airplanes in the approach are the controller's: they are not in the airport's object list
// until they land. They come from the factory's pool; the controller never deletes them, and
// it hands the ones still approaching back to the pool when it goes.
#pragma once

#include "content/Config.h"

#include <list>
#include <vector>

class Airline;
class Airplane;
class Airport;
class Building;
class Runway;
struct Vector3;

// One airplane in the approach.
struct ApproachDetails {
    Airplane* plane = nullptr; // the approaching airplane; pooled, not owned
    Runway* runway = nullptr;  // the runway it is to land on; may be null (it will divert)
    int serial = 0;            // unique per controller; lets the walk tell entries apart
};

// Wave kinds, as saved in "lastaction".
enum WaveKind : int {
    WAVE_BUSY = 1,
    WAVE_MEDIUM = 2,
    WAVE_QUIET = 3,
};

// Membership degrees and rule strengths of one wave choice, for the wave selection and its tests.
struct WaveRules {
    double falling = 0;  // A: reputation falling
    double expected = 0; // B: reputation as expected
    double rising = 0;   // C: reputation rising
    double low = 0;      // D: low level
    double middle = 0;   // E: middle level
    double high = 0;     // F: high level
    double quiet = 0;    // R1
    double medium = 0;   // R2
    double busy = 0;     // R3
    int kind = 0;        // WaveKind the rules choose

    // d: reputation gained since the wave began; p: what the wave could have earned; level.
    static WaveRules evaluate(double d, double p, int level);
};

class ATController {
public:
    static constexpr int MAX_PLANES = 20;         // approaching and on the ground together
    static constexpr float ARRIVAL_TIME = 45;     // s from creation to the arrival
    static constexpr float PACE_STEP = 0.05f;     // maxRep per landing, service or departure
    static constexpr float WORN_RUNWAY = 90;      // runway condition below which landings hurt
    static constexpr float TUTORIAL_ARRIVAL = 10; // s: arrival time and gap while the tutorial runs

    // Airplanes and traffic trucks are made from `catalogue`.
    explicit ATController(Airport* airport, const Json& catalogue = Config::getInstance());
    // Airplanes still approaching go back to the pool.
    ~ATController();
    ATController(const ATController&) = delete;
    ATController& operator=(const ATController&) = delete;

    // The per-frame step: traffic, wave choice, arrivals, the approach walk, the ordering pass.
    void update(float dt);
    // Starts one arrival from a random contracted airline; null (nothing changed) without one,
    // or when the airline flies no airplane the catalogue knows.
    Airplane* planeApproach();
    // A new approaching airplane of that type and airline, not yet in the approach list; null
    // when the catalogue has no such type.
    Airplane* createPlane(int type, int airlineId);
    Airline* getRandomContractedAirline() const;
    // An airline is under contract; checked without drawing a random number, unlike
    // getRandomContractedAirline.
    bool hasContractedAirline() const;
    // The airplane of the first approach entry, or null.
    Airplane* getNextPlane() const;
    // Gives the entry the next usable runway in object-list order; false when fewer than two
    // runways are usable for its airplane.
    bool switchRunway(ApproachDetails& details);
    // Appends an entry (planeApproach and the loader use it).
    ApproachDetails& addApproach(Airplane* plane, Runway* runway);
    // The first entry of that airplane, or null.
    ApproachDetails* getApproachOf(const Airplane* plane);

    // Chooses the next wave: its kind, size and delay, and starts its reputation count.
    void selectWave();
    // The pace value: a landing, finished service or departure (15, 17, 21, 23, 25, 29) adds
    // what the airport could have earned by it to maxRep.
    void onServedEvent(int eventType);
    // Where a landing on the runway ends (the landing airplane's target).
    static Vector3 touchDownPoint(const Runway& runway);
    // Forgets a building that is about to be deleted: entries assigned to it lose their runway.
    void forgetBuilding(const Building* building);

    Airport* airport;                      // not owned
    std::list<ApproachDetails> approaches; // roughly by arrival time; entries keep their address
    float timeSinceLastPlane = 10;         // s, "timeSinceLastPlane"
    int waveCount = 5;                     // arrivals still to come; a new wave below 0
    int waveSize = 5;                      // the count the wave started with
    float waveDelay = 45;                  // s, least time between two arrivals of the wave
    float startOfWaveRating = 0;           // the airport's reputation when the wave began
    int lastaction = 4;                    // WaveKind of the current wave (4 before the first)
    int action_count = 0;                  // times in a row the last kind was chosen again
    float maxRep = 0;                      // reputation the wave could have earned
    float trafficTimer = 10;               // s to the next background traffic

private:
    // What happens to an airplane whose arrival time ran out: it lands on its runway or diverts.
    void arrive(Airplane* plane, Runway* runway);
    void land(Airplane* plane, Runway* runway);
    // One bubble pass by arrival time; nodes move, so entries keep their address.
    void orderByArrival();
    bool isPlaneNumberInUse(int number) const;

    const Json& catalogue;
    int nextSerial = 1;
    std::vector<int> serials; // scratch of update, kept so that a frame allocates nothing
};
