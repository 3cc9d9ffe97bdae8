// One simulation step of a crowded airport. Budget: under 1 % of a 60 fps frame (167 µs); see
// bench/README.md.
//
// The airport: 60 buildings (2 runways, 2 towers, 4 power stations, 6 terminals, 4 hangars, 4
// fuel stations, 2 plane parks, 8 storages, 2 fire stations, 10 shops and 16 decorations), 20
// airplanes (16 in the middle of a long service at a gate, 4 taxiing along long paths), 30
// traffic trucks driving a long road and 100 money bundles, with an airline under contract. The
// services, paths and timers are long enough that nothing finishes, crashes or leaves during a
// run, so every step does the same work; counters report what was alive at the end.
#include "content/Factory.h"
#include "core/EventDispatcher.h"
#include "model/Airline.h"
#include "model/Airplane.h"
#include "model/Airport.h"
#include "model/Collectable.h"
#include "model/Decoration.h"
#include "model/EmergencyBuilding.h"
#include "model/FuelStation.h"
#include "model/Hangar.h"
#include "model/OrdinaryTruck.h"
#include "model/PlanePark.h"
#include "model/PowerStation.h"
#include "model/ProducingBuildings.h"
#include "model/ResourceStorage.h"
#include "model/Runway.h"
#include "model/Terminal.h"
#include "model/Tower.h"
#include "persistence/Json.h"
#include "sim/ATController.h"
#include "sim/GameSession.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr float FRAME = 1.0f / 60;

const Json& catalogue() {
    static const Json json(R"({
"airplane": [{"id": "3", "name": "Hopper", "fuelCapacity": "1000", "passengerCapacity": "100",
              "taxSpeed": "40", "minRunway": "1", "minHangar": "1", "minFuelStation": "1",
              "minParking": "0", "minTerminal": "1", "xp": "15", "earnings": "40"}],
"airlines": [{"id": "1", "name": "Northwind", "planes": "3", "numPlanes": "1"}],
"truck": [{"id": "11", "name": "Van", "taxSpeed": "60"}]
})");
    return json;
}

template <typename T>
T* building(int type, int colSpan, int rowSpan) {
    auto* b = new T(type, 0, 0, colSpan, rowSpan, 100, 1, -1, 0);
    b->active = true;
    if constexpr (std::is_base_of_v<PlaneBuilding, T>) {
        if (b->gates.empty()) {
            b->addGates("0,0|64,0", 2);
        }
    }
    return b;
}

// A waypoint list (tile units, next one last) going back and forth along a row `legs` times.
void zigzag(Vehicle& v, int row, int legs) {
    v.clearPath();
    for (int leg = 0; leg < legs; ++leg) {
        v.queueWaypoint(Vector3(leg % 2 == 0 ? 30.0f : 1.0f, 0, static_cast<float>(row)));
    }
}

struct CrowdedAirport {
    GameSession session{START_CONTINUE, catalogue()};
    Airport& airport = session.getAirport();
    bool complete = true;

    CrowdedAirport() {
        Airline* airline = airport.getAirlineWithId(1);
        airline->state = Airline::CONTRACTED;
        layOutBuildings();
        addAirplanes();
        addTrucks();
        addMoney();
        bb::EventDispatcher::getInstance()->update(0); // the additions' events
    }

    void place(Building* b, int col, int row) { complete &= airport.addBuildingAt(col, row, b); }

    std::vector<PlaneBuilding*> terminals, hangars, fuelStations, parks;

    void layOutBuildings() {
        for (int i = 0; i < 2; ++i) {
            auto* runway = building<Runway>(1, 8, 1);
            runway->towerType = 1;
            place(runway, 2, 2 + 2 * i);
        }
        // Everything else on a grid of 2 x 2 lots: 10 columns x 6 rows, 58 of them used.
        int lot = 0;
        const auto next = [&](Building* b) {
            place(b, 1 + 3 * (lot % 10), 6 + 3 * (lot / 10));
            ++lot;
        };
        for (int i = 0; i < 2; ++i) {
            next(building<Tower>(1, 1, 1));
        }
        for (int i = 0; i < 4; ++i) {
            auto* power = building<PowerStation>(1, 2, 2);
            power->powerSupply = 100;
            power->powerUse = 0;
            next(power);
        }
        for (int i = 0; i < 6; ++i) {
            auto* t = building<Terminal>(1, 2, 2);
            t->offloadRate = 1;
            t->passengerCapacity = 100;
            terminals.push_back(t);
            next(t);
        }
        for (int i = 0; i < 4; ++i) {
            auto* h = building<Hangar>(1, 2, 2);
            h->planeRepairRate = 0.001f;
            hangars.push_back(h);
            next(h);
            auto* f = building<FuelStation>(1, 2, 2);
            f->fuelRate = 1;
            fuelStations.push_back(f);
            next(f);
        }
        for (int i = 0; i < 2; ++i) {
            auto* p = building<PlanePark>(0, 2, 2);
            parks.push_back(p);
            next(p);
        }
        for (int i = 0; i < 8; ++i) {
            auto* s = building<ResourceStorage>(11, 2, 2);
            s->resourceId = 1 + i % 2;
            s->capacity = 100;
            s->amount = 50;
            next(s);
        }
        for (int i = 0; i < 2; ++i) {
            next(building<EmergencyBuilding>(41, 2, 2));
        }
        for (int i = 0; i < 10; ++i) {
            auto* shop = building<CommercialBuilding>(1, 2, 2);
            shop->earnings = 10;
            next(shop);
        }
        for (int i = 0; i < 16; ++i) {
            next(building<Decoration>(1, 2, 2));
        }
    }

    Airplane* plane(int status) {
        auto* p = static_cast<Airplane*>(
            Factory::createGameObjectOfGroupIDandType(Airplane::GROUP_ID, 3, catalogue()));
        p->active = true;
        p->status = status;
        p->isOffloaded = true;
        p->departTime = p->boardingTime = 1e7f;
        airport.addAirplane(p);
        return p;
    }

    void atGate(Airplane* p, PlaneBuilding* b) {
        b->addPlane(p);
        const Vector3 gate = b->getGatePosForPlane(p);
        p->setPos(gate.x, 0, gate.z);
    }

    void addAirplanes() {
        for (PlaneBuilding* t : terminals) {
            Airplane* p = plane(PLANE_STATUS_OFFLOADING);
            p->passengerCapacity = p->passengers = 1e7f;
            p->isOffloaded = false;
            atGate(p, t);
        }
        for (PlaneBuilding* h : hangars) {
            Airplane* p = plane(PLANE_STATUS_REPAIRING);
            p->health = 0;
            atGate(p, h);
        }
        for (PlaneBuilding* f : fuelStations) {
            Airplane* p = plane(PLANE_STATUS_REFUELING);
            p->fuelCapacity = 1e7f;
            p->fuel = 0;
            atGate(p, f);
        }
        for (PlaneBuilding* park : parks) {
            atGate(plane(PLANE_STATUS_RESTING), park);
        }
        // Taxiing on rows of their own, far from the trucks' road and from each other.
        for (int row : {0, 1, 30, 31}) {
            Airplane* p = plane(PLANE_STATUS_TAXIING);
            p->setPos(64, 0, row * 64.0f);
            zigzag(*p, row, 160);
        }
    }

    void addTrucks() {
        for (int i = 0; i < 30; ++i) {
            auto* truck = static_cast<Truck*>(
                Factory::createGameObjectOfGroupIDandType(Truck::GROUP_ID, 11, catalogue()));
            truck->active = true;
            truck->setPos(64 + 40.0f * i, 0, 27 * 64);
            zigzag(*truck, 27, 400);
            airport.addGameObject(truck);
        }
    }

    void addMoney() {
        for (int i = 0; i < 100; ++i) {
            Collectable* c = Factory::createCollectable(RESOURCE_MONEY, 10);
            c->setPos(64.0f * (3 + i % 25) + 32, 50, 64.0f * (23 + i / 25) + 32);
            c->active = true;
            airport.addGameObject(c);
        }
    }

    void report(benchmark::State& state) {
        int planes = 0, trucks = 0, money = 0, buildings = 0, crashed = 0;
        for (GameObject* o : airport.objects) {
            if (!o->active) {
                continue;
            }
            auto* p = dynamic_cast<Airplane*>(o);
            planes += p != nullptr ? 1 : 0;
            crashed += p != nullptr && p->crashed ? 1 : 0;
            trucks += dynamic_cast<Truck*>(o) != nullptr ? 1 : 0;
            money += dynamic_cast<Collectable*>(o) != nullptr ? 1 : 0;
            buildings += dynamic_cast<Building*>(o) != nullptr ? 1 : 0;
        }
        state.counters["buildings"] = buildings;
        state.counters["planes"] = planes;
        state.counters["trucks"] = trucks;
        state.counters["collectables"] = money;
        state.counters["crashed"] = crashed;
    }
};

// The simulation step: the airport controller's step, then air traffic (GameSession::update).
void BM_SimulationStep(benchmark::State& state) {
    CrowdedAirport scene;
    if (!scene.complete) {
        state.SkipWithError("a building was refused");
        return;
    }
    for (auto _ : state) {
        scene.session.update(FRAME);
    }
    scene.report(state);
    bb::EventDispatcher::getInstance()->cleanUpEvents();
}
BENCHMARK(BM_SimulationStep);

// The model's whole frame: the step, then the delivery of its events through the fan-out.
void BM_ModelFrame(benchmark::State& state) {
    CrowdedAirport scene;
    if (!scene.complete) {
        state.SkipWithError("a building was refused");
        return;
    }
    for (auto _ : state) {
        scene.session.update(FRAME);
        bb::EventDispatcher::getInstance()->update(FRAME);
    }
    scene.report(state);
}
BENCHMARK(BM_ModelFrame);

} // namespace
