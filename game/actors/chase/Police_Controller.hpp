#pragma once
// The police car's contacts turned into game events: ramming a biker arrests it, the
// station's finish trigger ends the mission, touching a traffic car holds it while the
// contact lasts, and a knocked street prop is hidden a few seconds later. Outcomes are the
// mission director's: the car only calls the biker's crash handler and the director's
// black screen, arrest-scene and station operations, at the times below.
//
// Arrest, from the ram: 0 car frozen, black screen, vibration, biker crashing; 0.45 s the
// biker is removed (its handler clears `bike_hit`); 1.2 s the arrest scene opens; 1.95 s the
// black screen lifts. Station, from the trigger: 0.5 s black screen and car frozen; 1.0 s the
// director's After_Parking_At_Police_Atation.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/actors/chase/knocked_props.hpp"

class Police_Controller : public engine::Component {
public:
    // ---- statics: one copy for all police cars, kept across scene loads --------------------
    static engine::ComponentRef<Police_Controller> instance;  // the car created most recently
    static bool bike_hit;      // an arrest is in progress: further biker contacts are ignored
    static bool finish_point;  // the station has been reached in this scene
    static bool stop_trafic;   // a traffic car is held by contact with the police car

    // ---- set with the scene --------------------------------------------------------------------
    engine::ObjectRef Arrested_Animations;     // the arrest scene; hidden on the first frame
    std::vector<engine::ObjectRef> gangsters;  // the two arrested figures, one shown per arrest
    // ---- state ---------------------------------------------------------------------------------
    engine::ObjectRef Props;  // the prop of the last prop contact

    void on_create() override;
    void on_start() override;
    void on_contact_begin(const engine::ContactInfo& info) override;
    void on_contact_end(const engine::ContactInfo& info) override;
    void on_trigger_enter(engine::SceneObject& other) override;

    // Bound by name: the scheduler and the mission director call these.
    void PropsDisable();
    void reach_to_police_station();
    void jail_Animation();
    void Arrested_Animation();
    void hide_blank_screen();
    void after_Arrest();

    static void reset_statics();
    static void describe(engine::Describe<Police_Controller>& d);

private:
    void arrest(engine::SceneObject& biker);
    void freeze(bool frozen);  // the car's own body kinematic (frozen) or dynamic
    void show_figure(std::size_t shown);

    game::chase::KnockedProps knocked_;  // every knocked prop goes at its own time
};
