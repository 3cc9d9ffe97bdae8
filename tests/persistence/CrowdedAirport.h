// A crowded airport with every kind of saved object, built on a game session from the real
// catalogue: every building class (runways, towers, terminals, hangars, fuel stations, plane
// parks, storages, name board, fire stations, power stations, shops, passenger buildings,
// decorations), airplanes at gates (some gates left empty between them), crashed airplanes
// queued at fire stations, an airplane taxiing on a path, approaching airplanes with and
// without a runway, collectables on the map and carried by a delivery truck, a bus and a train,
// fire trucks, traffic, engineers upgrading, repairing and free, airlines in several states,
// inventory, the airport record, the controller's wave, the mission and the achievements.
//
// Values the save keeps in whole units (positions, building health, shield and boarding times,
// clean-up times, reputation, earnings, maxRep) are whole here, so that a save of this airport
// reads back into the same save; the other values have fractions to show decimals survive.
// The save tests, the save benchmark and the fuzz seeds use it.
#pragma once

#include "content/Factory.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Collectable.h"
#include "model/DeliveryTruck.h"
#include "model/EmergencyBuilding.h"
#include "model/Engineer.h"
#include "model/FireTruck.h"
#include "model/PlaneBuilding.h"
#include "model/ProducingBuildings.h"
#include "model/Runway.h"
#include "model/Train.h"
#include "progression/Achievements.h"
#include "progression/Missions.h"
#include "sim/ATController.h"
#include "sim/GameSession.h"

#include <string>
#include <vector>

class CrowdedAirport {
public:
    // `decorations` and `bundles` add that many 1 x 1 decorations and money bundles on top.
    CrowdedAirport(GameSession& session, const Json& catalogue, int decorations = 0,
                   int bundles = 0)
        : session(session), airport(session.getAirport()), catalogue(catalogue) {
        layOutBuildings(decorations);
        addAirplanes();
        addCollectablesAndTrucks(bundles);
        addEngineers();
        setRecords();
    }

    GameSession& session;
    Airport& airport;
    const Json& catalogue;
    bool complete = true; // every object was made and placed

    std::vector<Runway*> runways;
    std::vector<PlaneBuilding*> terminals, hangars, fuelStations, parks;
    std::vector<EmergencyBuilding*> fireStations;
    std::vector<Building*> others;
    std::vector<Airplane*> planes;   // in the airport, in the order added
    std::vector<Airplane*> arriving; // in the approach list, in its order

private:
    template <typename T = Building>
    T* build(int group, int type, int col, int row) {
        auto* b =
            dynamic_cast<T*>(Factory::createGameObjectOfGroupIDandType(group, type, catalogue));
        if (b == nullptr) {
            complete = false;
            return nullptr;
        }
        b->active = true;
        if (!airport.addBuildingAt(col, row, b)) {
            complete = false;
        }
        return b;
    }

    void layOutBuildings(int decorations) {
        runways.push_back(build<Runway>(25, 1, 1, 1));
        runways.push_back(build<Runway>(25, 2, 12, 1));
        for (int i = 0; i < 4; ++i) {
            terminals.push_back(build<PlaneBuilding>(29, 1 + i, 1 + 4 * i, 4));
            hangars.push_back(build<PlaneBuilding>(30, 1 + i, 17 + 3 * i, 4));
        }
        for (int i = 0; i < 3; ++i) {
            fuelStations.push_back(build<PlaneBuilding>(33, 1 + i, 1 + 3 * i, 8));
            parks.push_back(build<PlaneBuilding>(34, 1 + i, 10 + 3 * i, 8));
        }
        int col = 19;
        for (int type : {11, 12, 13, 21}) {
            others.push_back(build(34, type, col, 8)); // storages
            col += 2;
        }
        fireStations.push_back(build<EmergencyBuilding>(34, 41, 27, 8));
        fireStations.push_back(build<EmergencyBuilding>(34, 42, 29, 8));
        others.push_back(build(34, 33, 1, 15)); // a name board
        others.push_back(build(27, 1, 1, 11));  // power stations
        others.push_back(build(27, 3, 3, 11));
        others.push_back(build(28, 15, 6, 11)); // shops
        others.push_back(build(28, 11, 10, 11));
        others.push_back(build(28, 4, 13, 11));
        others.push_back(build(37, 27, 16, 11)); // passenger buildings
        others.push_back(build(37, 14, 21, 11));
        others.push_back(build(35, 1, 24, 11)); // towers
        others.push_back(build(35, 2, 25, 11));
        others.push_back(build(32, 8, 27, 11)); // decorations
        others.push_back(build(32, 1, 29, 11));
        for (int i = 0; i < decorations; ++i) {
            others.push_back(build(32, 1 + i % 7, 1 + i % 30, 20 + i / 30));
        }
        for (Building* b : others) {
            if (auto* shop = dynamic_cast<CommercialBuilding*>(b)) {
                shop->periodLeft = 123.5f;
            }
            if (auto* stop = dynamic_cast<PassengerBuilding*>(b)) {
                stop->periodLeft = 17.25f;
            }
        }
        // Roads for the trucks and a taxiway for the taxiing airplane.
        for (int c = 1; c < 31; ++c) {
            airport.map.setTileOfColAndRowWitType(c, 16, TILE_ROAD);
            airport.map.setTileOfColAndRowWitType(c, 7, TILE_TAXIWAY);
        }
    }

    Airplane* plane(int type, int status, bool inAirport = true) {
        auto* p = dynamic_cast<Airplane*>(
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, type, catalogue));
        if (p == nullptr) {
            complete = false;
            return nullptr;
        }
        const int n = static_cast<int>(planes.size() + arriving.size());
        p->active = true;
        p->status = status;
        p->planenum = 101 + n;
        p->airlineID = 1 + n % 9;
        p->fuel = 512.5f + n;
        p->passengers = static_cast<float>(n % 7);
        p->arrivalTime = -3.5f + n;
        p->departTime = 120.25f;
        p->shieldTimeleft = static_cast<float>(n % 3);
        p->boardingTime = 30;
        p->velocity = Vector3(1.5f, 0, -2.25f);
        p->heading = Vector3(0, 0, 1);
        p->finalPos = Vector3(64.5f, 0, 128.75f);
        p->setPos(static_cast<float>(64 * (n % 30)), 0, 448);
        if (inAirport) {
            airport.addAirplane(p);
            planes.push_back(p);
        }
        return p;
    }

    void atGate(Airplane* p, PlaneBuilding* b, int gate) {
        if (p == nullptr || b == nullptr || !b->setPlaneAtGate(gate, p)) {
            complete = false;
        }
    }

    void addAirplanes() {
        atGate(plane(1, PLANE_STATUS_OFFLOADING), terminals[0], 0);
        atGate(plane(2, PLANE_STATUS_LOADING), terminals[1], 0);
        atGate(plane(2, PLANE_STATUS_IDLE), terminals[1], 2); // gate 1 between them is empty
        atGate(plane(3, PLANE_STATUS_LOADING), terminals[3], 3);
        atGate(plane(1, PLANE_STATUS_REPAIRING), hangars[1], 0);
        atGate(plane(1, PLANE_STATUS_REFUELING), fuelStations[2], 1);
        atGate(plane(1, PLANE_STATUS_RESTING), parks[0], 0);
        atGate(plane(2, PLANE_STATUS_IDLE), runways[0], 4); // landed, waiting on the runway
        // Taxiing to a park, along a path.
        Airplane* taxiing = plane(1, PLANE_STATUS_TAXIING);
        atGate(taxiing, parks[1], 1);
        for (int c = 1; c < 6; ++c) {
            taxiing->queueWaypoint(Vector3(static_cast<float>(c), 0, 7.5f));
        }
        taxiing->target = Vector3(100.5f, 0, 448);
        // Wrecks: two queued at the first fire station, one at the second.
        const int times[3][2] = {{40, 90}, {75, 90}, {12, 60}};
        for (int i = 0; i < 3; ++i) {
            Airplane* wreck = plane(1, PLANE_STATUS_IDLE);
            if (wreck == nullptr) {
                continue;
            }
            wreck->crashed = true;
            wreck->health = 0;
            fireStations[i < 2 ? 0 : 1]->cleanUpPlane(wreck, static_cast<float>(times[i][0]),
                                                      static_cast<float>(times[i][1]));
        }
        // Approaching: two for the first runway, one for the second, one without a runway.
        Runway* assigned[4] = {runways[0], runways[1], runways[0], nullptr};
        for (Runway* runway : assigned) {
            Airplane* p = plane(3, PLANE_STATUS_APPROACHING, false);
            if (p != nullptr) {
                arriving.push_back(p);
                session.getAirTraffic().addApproach(p, runway);
            }
        }
    }

    Collectable* collectable(int type, float quantity, int col, int row) {
        Collectable* c = Factory::createCollectable(type, quantity);
        c->active = true;
        c->setPos(64.0f * col, 0, 64.0f * row);
        airport.addGameObject(c);
        return c;
    }

    template <typename T>
    T* truck(int type) {
        auto* t = dynamic_cast<T*>(
            Factory::createGameObjectOfGroupIDandType(Truck::GROUP_ID, type, catalogue));
        if (t == nullptr) {
            complete = false;
            return nullptr;
        }
        t->active = true;
        t->setPos(64.0f * (3 + type), 0, 64.0f * 16);
        t->queueWaypoint(Vector3(20, 0, 16));
        t->queueWaypoint(Vector3(10.5f, 0, 16));
        airport.addGameObject(t);
        return t;
    }

    void addCollectablesAndTrucks(int bundles) {
        collectable(5, 250, 3, 5);
        collectable(10, 12, 2, 11);
        for (int i = 0; i < bundles; ++i) {
            collectable(5, static_cast<float>(10 + i), 1 + i % 30, 26 + (i / 30) % 5);
        }
        const std::pair<int, int> carriers[3] = {{2, 1}, {4, 10}, {5, 10}}; // truck, resource
        for (auto [type, resource] : carriers) {
            auto* carrier = truck<DeliveryTruck>(type);
            if (carrier != nullptr) {
                carrier->cargo = collectable(resource, 40, 3 + type, 16);
                carrier->expiryTime = 300.5f;
            }
            if (auto* train = dynamic_cast<Train*>(carrier)) {
                train->move = true;
            }
        }
        truck<DeliveryTruck>(2); // on its way back, nothing aboard
        if (auto* fire = truck<FireTruck>(1)) {
            fire->emergencyBuilding = fireStations[0];
        }
        for (int type = 11; type <= 13; ++type) {
            truck<Truck>(type)->arrived = type == 12;
        }
    }

    void addEngineers() {
        const auto engineer = [this](Building* at) {
            auto* e = new Engineer(1, 1);
            airport.addEngineer(e);
            e->active = true;
            e->building = at;
            return e;
        };
        terminals[2]->upgrading = true;
        terminals[2]->upgradeTime = 40.5f;
        engineer(terminals[2]);
        hangars[3]->setHealth(40);
        hangars[3]->setRepair(true);
        engineer(hangars[3]);
        engineer(nullptr);
    }

    void setRecords() {
        Airline* contracted = airport.getAirlineWithId(1);
        contracted->state = Airline::CONTRACTED;
        contracted->rep = 87.5f;
        contracted->stats.landings = 12;
        Airline* offering = airport.getAirlineWithId(2);
        offering->state = Airline::OFFERING;
        offering->timeSinceOffer = 12.5f;
        Airline* waiting = airport.getAirlineWithId(3);
        waiting->state = Airline::WAIT_AFTER_TERMINATE;
        waiting->timeToOffer = 3600.25f;
        waiting->lowRepWarnSent = true;

        airport.inventory.setItemWithQuantity(5, 12345.5f);
        airport.inventory.setItemWithQuantity(16, 77);
        airport.inventory.setItemWithQuantity(8, 3);
        airport.inventory.setItemWithQuantity(13, 2);

        airport.level = 7;
        airport.currentXp = 33;
        airport.xpRequired = 197;
        airport.rep = 42;
        airport.minNextContractRep = 250;
        airport.rating = 3.25f;
        airport.currentRank = 12;
        airport.name = "Gate \"7\" \\ Field";
        airport.potholesInfoShown = true;
        airport.stats.landings = 40;
        airport.stats.crashes = 3;
        airport.stats.totalEarnings = 98765;

        ATController& atc = session.getAirTraffic();
        atc.timeSinceLastPlane = 12.5f;
        atc.waveDelay = 60;
        atc.waveCount = 3;
        atc.startOfWaveRating = 40.5f;
        atc.lastaction = 2;
        atc.action_count = 1;
        atc.maxRep = 4;

        Missions& missions = session.getMissions();
        std::unique_ptr<Mission> mission = missions.createRandomMission(MISSION_ON_TIME_RUN);
        mission->quantity = 7;
        mission->init_quantity = 10;
        mission->progressPercentage = 30;
        mission->newMission = false;
        missions.setCurrentMission(std::move(mission));
        auto& list = session.getAchievements().getList();
        list.at(0)->unlocked = true;
        list.at(6)->progressPercentage = 45;
    }
};
