// Airplane: an airplane's life at the airport, from the approach through landing, taxiing and
// the ground services to the take-off. The status machine runs in update(); the services run
// inside the airplane when its plane building calls offload, load, reFuel, repair and rest, and
// each ends by returning the airplane to idle and posting its finished event.
#pragma once

#include "model/Vehicle.h"

class PlaneBuilding;
class EmergencyBuilding;

// Airplane statuses; saved and compared as numbers.
enum PlaneStatus : int {
    PLANE_STATUS_IDLE = 0,        // on the ground with no task, waiting for the player
    PLANE_STATUS_APPROACHING = 1, // in the approach list, holding in the air
    PLANE_STATUS_LANDING = 2,     // flying down to a runway
    PLANE_STATUS_TAXIING = 3,     // following a taxiway path
    PLANE_STATUS_OFFLOADING = 4,  // passengers leave at a terminal
    PLANE_STATUS_TAKING_OFF = 5,  // take-off run and climb
    PLANE_STATUS_REPAIRING = 6,   // repaired in a hangar
    PLANE_STATUS_RESTING = 7,     // waiting at a plane park
    PLANE_STATUS_LOADING = 8,     // passengers board at a terminal
    PLANE_STATUS_REFUELING = 9,   // refuelled at a fuel station
};

class Airplane : public Vehicle {
public:
    static constexpr int GROUP_ID = 22;
    static constexpr uint32_t KIND = KIND_AIRPLANE;

    // Airplanes live in the factory's pool for the whole run and are never deleted while a
    // building holds them; buildings clear their references to an airplane when they go.
    explicit Airplane(int type = 0, float maxSpeed = 0, float accelRate = 0);

    void getData(JsonObject& data) override;
    void setData(Json& data, std::string group, int index) override;
    // The per-frame step: status machine, movement, then the departure countdowns.
    void update(float dt) override;

    // Waiting for the player: idle, or approaching and overdue. Services skip ready airplanes.
    bool isReady() const;

    // Stores a new status (event 92 when it changed), then posts 26, 28 or 32 for statuses 1, 2
    // and 3 whether or not it changed.
    void setStatus(int s);
    void setDelayed(bool flag);           // true posts event 30
    void setEmergencyDeclared(bool flag); // false to true posts event 35
    void setCrashed(bool flag);           // true restarts crashTime and posts event 31

    // Service steps; the amount is dt times the serving building's rate.
    void offload(float x); // event 21 when empty
    void load(float x);    // event 23 when full
    void reFuel(float x);  // event 15 when the tank is full
    void repair(float x);  // event 17 at condition 100
    void rest(float x);    // event 19 once boarding is less than 60 s away; x is not used

    float fuelCapacity = 0;              // catalogue "fuelCapacity"
    float fuel = 0;                      // 0..fuelCapacity
    float health = 0;                    // condition 0..100
    bool emergencyDeclared = false;      // an emergency was declared (event 35)
    float passengerCapacity = 0;         // catalogue "passengerCapacity"
    float passengers = 0;                // 0..passengerCapacity
    float arrivalTime = 0;               // s; approach countdown, negative when overdue
    float departTime = 0;                // s to the scheduled departure; below -30 it is delayed
    int status = PLANE_STATUS_IDLE;      // PlaneStatus value
    bool crashed = false;                // the airplane is a wreck
    bool delayed = false;                // the airplane became delayed (event 30)
    bool isOffloaded = false;            // its arriving passengers have left
    Vector3 finalPos;                    // where it stands when taxiing ends (the gate)
    Vector3 finalDir;                    // heading at finalPos
    int requiredSparePart = 0;           // inventory item type a repair consumes
    bool inHangar = false;               // standing at a hangar's gate
    float shieldTimeleft = 0;            // s of collision protection left
    float boardingTime = 0;              // s until it is reported ready for departure (68)
    int airlineID = 0;                   // the owning airline's id (1..9)
    bool isArrivalMessageSent = false;   // event 27 was posted
    bool isBoardingReadyMsgSent = false; // event 68 was posted
    bool isAutoPark = false;             // goes to rest on its own once offloaded
    int requiredOil = 0;                 // oil a repair needs
    int minRunway = 0;                   // lowest runway type it can use
    int minHangar = 0;                   // lowest hangar type it can use
    int minFuelStation = 0;              // lowest fuel station type it can use
    int minParking = 0;                  // lowest plane park type it can use
    int minTerminal = 0;                 // lowest terminal type it can use
    PlaneBuilding* currentBuilding = nullptr;       // building whose gate it occupies; may be null
    PlaneBuilding* previousBuilding = nullptr;      // the building before that; may be null
    EmergencyBuilding* emergencyBuilding = nullptr; // building clearing its wreck; may be null
    bool diverted = false;                          // sent elsewhere by air traffic control
    int planenum = 0;                               // flight number shown to the player, 100..999
    bool taxinPaused = false;                       // stopped by the player while taxiing
    float crashTime = 0;                            // s since the crash

private:
    void updateLanding();
    void updateTaxiing(float dt);
    void updateTakingOff(float dt);
    void post(int eventType);
};
