/*
 * Supplies component types, a shared journal and a log reader for tests that load scenes and check
 * what came of them. register_test_types gives the components to the engine, and their describe
 * functions list the fields and operations that can be reached by name. Create, destroy and
 * late-frame hooks append to the one journal, so a test reads the order of events from it.
 * Probe::shared and Manager::instance are static and outlive any single component, so their values
 * can carry over from one scene to the next.
 */
#pragma once
// Components the scene-file tests build scenes from, with a field of every kind.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"

namespace scenetest {

// Inline, so each source file that includes this header appends to the same list. Entries stay
// until a test clears them.
inline std::vector<std::string> journal;

// What a binding can call, with each argument kind.
class Target : public engine::Component {
public:
    int hits = 0;
    std::string said;
    float scale = 0.0f;
    bool pinged = false;
    // Adds instead of assigning, so a repeated call shows: Hit(2) twice leaves 4, while Say and
    // Scale keep only the last argument.
    void Hit(int n) { hits += n; }
    void Say(std::string s) { said = std::move(s); }
    void Scale(float f) { scale = f; }
    void Ping() { pinged = true; }
    void on_create() override { journal.push_back("create " + object()->name()); }
    void on_destroy() override { journal.push_back("destroy " + object()->name()); }
    static void describe(engine::Describe<Target>& d) {
        d.operation("Hit", &Target::Hit)
            .operation("Say", &Target::Say)
            .operation("Scale", &Target::Scale)
            .operation("Ping", &Target::Ping);
    }
};

class Base : public engine::Component {
public:
    int level = 0;
    static void describe(engine::Describe<Base>& d) { d.field("level", &Base::level); }
};
// Adds nothing of its own. The describe it inherits takes a Describe<Base>, not a
// Describe<Derived>.
class Derived : public Base {};

struct Part {
    std::string label;
    int amount = 0;
    engine::ObjectRef where;
    static void describe(engine::Describe<Part>& d) {
        d.field("label", &Part::label).field("amount", &Part::amount).field("where", &Part::where);
    }
};

// A value whose codec is stricter than its reflected kind says (an integer, but even).
struct Even {
    int value = 0;
};

}  // namespace scenetest

template <>
struct engine::FieldCodec<scenetest::Even> {
    static FieldType type() { return kind_only(FieldKind::integer); }
    static Value get(const scenetest::Even& v) { return v.value; }
    static bool set(scenetest::Even& v, const Value& in, std::string& e) {
        // The kind is tested first, so as_int is reached only for an integer. Comparing the
        // remainder with zero also covers negatives: -3 % 2 is -1, so -3 is refused, while 0 and
        // -4 pass.
        if (!in.is_int() || in.as_int() % 2 != 0) {
            e = "expected an even integer";
            return false;
        }
        // Written only after the check, so a refused input leaves the previous number in place.
        v.value = in.as_int();
        return true;
    }
};

namespace scenetest {

class Probe : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    engine::ObjectRef other;
    engine::ComponentRef<Target> target;
    engine::ComponentRef<Base> base;
    std::vector<int> numbers;
    std::vector<engine::ObjectRef> others;
    std::vector<Part> parts;
    engine::Binding on_click;
    std::vector<engine::Binding> clicks;
    Even even;
    static int shared;  // kept across scene loads, cleared by reset_process

    bool saw_later = false;  // whether creation already saw the object named "Later"
    void on_create() override {
        // Looked up during creation and kept, because a search made after the load could not tell
        // which object came first.
        saw_later = engine::Engine::current()->find("Later") != nullptr;
        journal.push_back("create " + object()->name());
    }
    void on_destroy() override { journal.push_back("destroy " + object()->name()); }

    // saw_later is not listed, so it is no named field. The static goes through static_field, and
    // the reset callback puts it back to 0.
    static void describe(engine::Describe<Probe>& d) {
        d.field("flag", &Probe::flag)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("other", &Probe::other)
            .field("target", &Probe::target)
            .field("base", &Probe::base)
            .field("numbers", &Probe::numbers)
            .field("others", &Probe::others)
            .field("parts", &Probe::parts)
            .field("on_click", &Probe::on_click)
            .field("clicks", &Probe::clicks)
            .field("even", &Probe::even)
            .static_field("shared", &Probe::shared)
            .reset([] { shared = 0; });
    }
};
inline int Probe::shared = 0;

// Asks for a scene load from inside a frame and notes what its late hook still sees.
class LoadAsker : public engine::Component {
public:
    std::string scene;
    void on_frame() override {
        if (!scene.empty()) engine()->request_load(scene);
        // Clearing the name makes the request one-shot: the next frame asks for nothing until
        // scene is set again.
        scene.clear();
    }
    void on_late_frame() override {
        // The lookup runs at this moment, so the entry tells whether Temp still exists late in the
        // frame.
        journal.push_back(std::string("late frame, Temp ") +
                          (engine()->find("Temp") ? "here" : "gone"));
    }
    static void describe(engine::Describe<LoadAsker>& d) { d.field("scene", &LoadAsker::scene); }
};

// A manager kept across scene loads, which scenes reach through its published instance.
class Manager : public engine::Component {
public:
    // No method here sets it, so creating a Manager does not publish it by itself.
    static engine::ComponentRef<Manager> instance;
    int calls = 0;
    void Ping() { ++calls; }
    static void describe(engine::Describe<Manager>& d) {
        d.static_field("instance", &Manager::instance).operation("Ping", &Manager::Ping);
    }
};
inline engine::ComponentRef<Manager> Manager::instance;

// A new component type in this header needs a line here too. Part and Even have none because they
// are field values, not components.
inline void register_test_types() {
    engine::register_type<Manager>();
    engine::register_type<Target>();
    engine::register_type<Base>();
    engine::register_type<Derived>();
    engine::register_type<Probe>();
    engine::register_type<LoadAsker>();
}

// The log lines written since it was made.
class LogCapture {
public:
    // Starts at the number the next log line will get, which leaves out whatever was logged
    // before.
    LogCapture() : cursor_(engine::Logger::get().next_sequence()) {}
    std::vector<std::string> lines() { return engine::Logger::get().since(cursor_); }

private:
    std::uint64_t cursor_;
};

}  // namespace scenetest
