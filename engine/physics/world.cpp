// The physics world's set-up, settings and membership: which colliders and bodies have joined,
// and the Bullet world tuned to what moved.
//
// Changes are only marked where they happen (a component's hook or setter) and applied together
// by flush() (world_build.cpp), which every step and query runs first.
//
// The world subclasses keep Bullet's per-step work to what moved: our static and kinematic
// objects keep their own broadphase boxes, unmoved kinematic bodies keep a velocity of zero,
// and two static or kinematic objects that nobody placed for a step keep their contacts.
#include <algorithm>
#include <array>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

namespace {

// Listed in order of construction: each world adds itself when built and erases itself when
// destroyed. Being a function's static, the list is made on first use.
std::vector<PhysicsWorld*>& worlds() {
    static std::vector<PhysicsWorld*> list;
    return list;
}

constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
// Row a holds one bit per layer that a collides with. The rows are shared by all the worlds, and
// bit b of row a always equals bit a of row b.
std::array<std::uint32_t, 32> g_matrix = [] {
    std::array<std::uint32_t, 32> rows{};
    rows.fill(PhysicsWorld::all_layers);
    return rows;
}();
// Raised whenever the matrix is written. Each world remembers the number it last applied, and its
// flush() rebuilds everything when the two differ.
std::uint64_t g_matrix_revision = 1;
bool g_hit_triggers = true;

// The user index is checked before the cast, since the user pointer of a shape that isn't ours
// could point to anything.
const ColliderEntry* entry_of(const btCollisionShape* shape) {
    return shape && shape->getUserIndex() == kOurs
               ? static_cast<const ColliderEntry*>(shape->getUserPointer())
               : nullptr;
}

// Compound children are filtered one by one, as each has its own object's layer.
bool child_pair_filter(const btCollisionShape* a, const btCollisionShape* b) {
    // The broadphase only sees the union of a compound's layers, so a body with children on layers
    // 2 and 5 gets through if either may collide; here the refused child is sorted out. A shape
    // that isn't ours is let through.
    const ColliderEntry* ea = entry_of(a);
    const ColliderEntry* eb = entry_of(b);
    return !ea || !eb || PhysicsWorld::layers_collide(ea->layer, eb->layer);
}

void reset_hook() {
    PhysicsWorld::reset_settings();
}

}  // namespace

std::uint32_t physics_detail::collision_row(int layer) {
    // The mask keeps the index inside the array: 32 reads row 0 and -1 reads row 31.
    return g_matrix[static_cast<std::size_t>(layer & 31)];
}

std::uint64_t physics_detail::layer_matrix_revision() {
    return g_matrix_revision;
}

// ---- settings ------------------------------------------------------------------------------

void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log_error("set_layers_collide: layers must be 0 to 31, not " + std::to_string(a) + " and " +
                  std::to_string(b));
        return;
    }
    // Both rows are written, because the broadphase filter tests one direction only. Parting 3 and
    // 5 clears bit 5 in row 3 and bit 3 in row 5.
    if (collide) {
        g_matrix[a] |= layer_bit(b);
        g_matrix[b] |= layer_bit(a);
    } else {
        g_matrix[a] &= ~layer_bit(b);
        g_matrix[b] &= ~layer_bit(a);
    }
    // Raised even when the bits were already so, which costs every world a rebuild of all its
    // colliders and bodies at its next flush.
    ++g_matrix_revision;
}

bool PhysicsWorld::layers_collide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (g_matrix[a] & layer_bit(b)) != 0;
}

void PhysicsWorld::set_queries_hit_triggers(bool on) {
    g_hit_triggers = on;
}
bool PhysicsWorld::queries_hit_triggers() {
    return g_hit_triggers;
}

void PhysicsWorld::reset_settings() {
    g_matrix.fill(all_layers);
    // Counted up, not put back to 1: a world that had applied an earlier revision must still see a
    // difference.
    ++g_matrix_revision;
    g_hit_triggers = true;
    for (PhysicsWorld* w : worlds()) w->set_gravity(kDefaultGravity);
}

// ---- the world -----------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : self(owner) {
    world.setGravity(bt(gravity));
    world.setForceUpdateAllAabbs(false);  // statics stay put unless their objects move
    // A moving object's broadphase box reaches half its size ahead along its motion, so a
    // kinematic car is filed anew every several steps instead of every step (what the wider
    // box lets through is judged by the exact shapes, as always).
    broadphase.m_prediction = 0.5f;
    // Set before any object joins, as Bullet asks the filter when a pair is made, not on later
    // steps.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Starts level with the matrix, so the first flush doesn't mark everything for a rebuild.
    matrix_revision = g_matrix_revision;
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world must not outlive its objects' membership.
    for (auto& b : bodies)
        if (b->in_world) world.removeRigidBody(b->body.get());
    batches.leave_world();
    for (auto& c : colliders) take_out_own(*c);
}

void PhysicsWorld::Impl::World::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        // Our kinematic bodies never deactivate, so the isActive() test below would refile them on
        // every step, even at rest. Whatever moves one of ours has to update its box itself.
        if (holder_of(object) && object->isStaticOrKinematicObject()) continue;
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
}

void PhysicsWorld::Impl::World::note_added(int before) {
    // Bullet appends a body to this list only if it isn't static, so the loop runs once or not at
    // all. With 4 bodies before and 5 after, the new one gets slot 4.
    for (int i = before; i < m_nonStaticRigidBodies.size(); ++i)
        moving_slot[m_nonStaticRigidBodies[i]] = i;
}

void PhysicsWorld::Impl::World::addRigidBody(btRigidBody* body) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    note_added(before);
}

void PhysicsWorld::Impl::World::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    note_added(before);
}

// Takes a moving body out without Bullet's linear search through its list, by means of the slot
// noted when the body was added.
void PhysicsWorld::Impl::World::removeRigidBody(btRigidBody* body) {
    auto it = moving_slot.find(body);
    if (it == moving_slot.end()) {  // not among the moving bodies: Bullet's own way
        btDiscreteDynamicsWorld::removeRigidBody(body);
        return;
    }
    const int slot = it->second;
    moving_slot.erase(it);
    const int last = m_nonStaticRigidBodies.size() - 1;
    // The last body fills the gap and its slot is corrected: removing slot 1 of 4 moves the body
    // in slot 3 to slot 1, then the list is cut to 3.
    if (slot < last) {
        m_nonStaticRigidBodies.swap(slot, last);
        moving_slot[m_nonStaticRigidBodies[slot]] = slot;
    }
    m_nonStaticRigidBodies.pop_back();
    // Called on the base class by name: the dynamics world's own version hands rigid bodies back
    // to removeRigidBody.
    btCollisionWorld::removeCollisionObject(body);
}

void PhysicsWorld::Impl::World::saveKinematicState(btScalar step) {
    const btVector3 still(0, 0, 0);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
            continue;
        // Equal transforms mean the body hasn't moved since its last save, so its velocity is zero
        // without working it out. With a motion state the new transform would only be read during
        // the save, so the comparison would prove nothing.
        if (holder_of(body) && !body->getMotionState() &&
            body->getInterpolationWorldTransform() == body->getWorldTransform()) {
            // Catches the first step after a motion ends: a body that moved 0.1 in a step of 0.02
            // s still carries a speed of 5, which would go on pushing what it touches.
            if (body->getLinearVelocity() != still || body->getAngularVelocity() != still) {
                body->setLinearVelocity(still);
                body->setAngularVelocity(still);
                body->setInterpolationLinearVelocity(still);
                body->setInterpolationAngularVelocity(still);
            }
            continue;
        }
        body->saveKinematicState(step);
    }
}

bool PhysicsWorld::Impl::Dispatcher::needsCollision(const btCollisionObject* a,
                                                    const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    const Holder* ha = holder_of(a);
    const Holder* hb = holder_of(b);
    if (!ha || !hb || !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject())
        return true;
    // Holders are stamped with the number of the step they were placed for. After 10 finished
    // steps, a pair is tested if either side is stamped 11. Otherwise Bullet skips the pair and
    // leaves its manifold as it was, so TouchingPairs still finds the contact.
    const std::uint64_t now = steps_taken + 1;
    return ha->placed_for == now || hb->placed_for == now;
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
    const Holder* h0 = holder_of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Holder* h1 = holder_of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!h0 || !h1)  // a kit's own Bullet object: Bullet's usual groups and masks
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    if (!h0->body && !h1->body) return false;  // static against static is never reported nor solved
    if (h0->body == h1->body) return false;    // a body's own trigger against its own shape
    // One direction is enough because the matrix is symmetric. Both masks are unions over a body's
    // solids, so this may pass a pair whose children are then refused by child_pair_filter.
    return (h0->collides & h1->layers) != 0;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    register_physics_types();
    add_reset_hook(&reset_hook);
    // These are Bullet globals, shared by all worlds: the first serves a compound against a single
    // shape, the second a compound against a compound.
    gCompoundChildShapePairCallback = &child_pair_filter;
    gCompoundCompoundChildShapePairCallback = &child_pair_filter;
    // Only logged: construction goes on, and of() keeps returning the world attached first.
    if (of(&engine)) log_error("a second physics world was attached to the same engine");
    // Made before the world is listed, since reset_settings() calls set_gravity() on each listed
    // world, and that needs impl_.
    impl_ = std::make_unique<Impl>(*this);
    worlds().push_back(this);
    engine.add_system(this);
    engine.track_changes();  // sync_in visits only what moved
    // Components that became active before the world existed join now, in scene order.
    std::vector<SceneObject*> stack(engine.roots().rbegin(), engine.roots().rend());
    // Depth first, with siblings pushed in reverse so that the first comes off first. An inactive
    // object is skipped with its whole subtree, as its children are never pushed.
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->active_in_hierarchy() || o->destroying()) continue;
        for (const auto& c : o->components()) {
            if (!c->active_and_enabled()) continue;
            // A collider may join before the body it belongs to: adding a body marks the owners to
            // be resolved again at the next flush.
            if (auto* body = dynamic_cast<Rigidbody*>(c.get())) impl_->add(*body);
            if (auto* collider = dynamic_cast<Collider*>(c.get())) impl_->add(*collider);
        }
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(*it);
    }
}

PhysicsWorld::~PhysicsWorld() {
    engine_.remove_system(this);
    auto& list = worlds();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The components can outlive the world, so their pointers are cleared before impl_ frees the
    // Bullet bodies.
    for (auto& b : impl_->bodies) b->rigidbody->body_ = nullptr;
    impl_.reset();
}

PhysicsWorld* PhysicsWorld::of(const Engine* engine) {
    if (!engine) return nullptr;
    for (PhysicsWorld* w : worlds())
        if (&w->engine_ == engine) return w;
    return nullptr;
}

PhysicsWorld* physics_world() {
    // The current engine's world comes first, then the one made last; null when there is none.
    if (PhysicsWorld* w = PhysicsWorld::of(Engine::current())) return w;
    return worlds().empty() ? nullptr : worlds().back();
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::set_gravity(glm::vec3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        log_error("physics gravity must be a finite vector");
        return;
    }
    impl_->gravity = gravity;
    impl_->world.setGravity(bt(gravity));
    // Bullet's setGravity passes over sleeping bodies and those not yet in its world. This loop
    // reaches them too, and wakes them so that the change is felt.
    for (auto& b : impl_->bodies) {
        if (b->rigidbody->use_gravity() && !b->rigidbody->is_kinematic())
            b->body->setGravity(bt(gravity));
        b->body->activate(true);
    }
}

std::uint64_t PhysicsWorld::rays_cast() const {
    return impl_->rays_cast;
}

std::uint64_t PhysicsWorld::steps_taken() const {
    return impl_->step_count;
}

std::size_t PhysicsWorld::collider_count() const {
    return impl_->colliders.size();
}
std::size_t PhysicsWorld::body_count() const {
    return impl_->bodies.size();
}
std::size_t PhysicsWorld::touching_count() const {
    return impl_->touching.size();
}
btDiscreteDynamicsWorld& PhysicsWorld::bullet_world() {
    return impl_->world;
}

void PhysicsWorld::flush() {
    impl_->flush();
}

// ---- membership ----------------------------------------------------------------------------

ColliderEntry* PhysicsWorld::Impl::entry(const Collider& c) const {
    auto it = collider_index.find(&c);
    return it == collider_index.end() ? nullptr : it->second;
}

BodyEntry* PhysicsWorld::Impl::entry(const Rigidbody& b) const {
    auto it = body_index.find(&b);
    return it == body_index.end() ? nullptr : it->second;
}

BodyEntry* PhysicsWorld::Impl::owner_for(const SceneObject& object) const {
    // The nearest body wins, starting with the object itself: a collider under a wheel with its
    // own Rigidbody belongs to the wheel, not to the car above it.
    for (const SceneObject* o = &object; o; o = o->parent()) {
        auto it = body_of_object.find(o);
        if (it != body_of_object.end()) return it->second;
    }
    return nullptr;
}

// Keeps owner->owned[e.owned_slot] == &e for every owned collider, so one can leave without a
// search. From {A, B, C}, removing A puts C in slot 0.
void PhysicsWorld::Impl::set_owner(ColliderEntry& e, BodyEntry* owner) {
    if (e.owner == owner) return;
    if (BodyEntry* old = e.owner) {
        const std::size_t slot = e.owned_slot;
        if (slot + 1 != old->owned.size()) {
            old->owned[slot] = old->owned.back();
            old->owned[slot]->owned_slot = slot;
        }
        old->owned.pop_back();
    }
    e.owner = owner;
    if (owner) {
        e.owned_slot = owner->owned.size();
        owner->owned.push_back(&e);
    }
}

void PhysicsWorld::Impl::add(Collider& c) {
    if (entry(c)) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->object = c.object();
    e->id = c.physics_id();
    e->slot = colliders.size();
    set_owner(*e, owner_for(*e->object));
    if (e->owner) e->owner->dirty = true;
    collider_index[&c] = e.get();
    colliders_on.emplace(e->object, e.get());
    // The maps keep plain pointers to the entry, which stay good because moving the unique_ptr
    // doesn't move the entry itself.
    colliders.push_back(std::move(e));
    structure_dirty = true;
}

void PhysicsWorld::Impl::add(Rigidbody& rb) {
    if (entry(rb)) return;
    if (body_of_object.count(rb.object())) {
        log_error("\"" + rb.object()->name() +
                  "\" has more than one Rigidbody; only the first is simulated");
        return;
    }
    auto b = std::make_unique<BodyEntry>();
    b->rigidbody = &rb;
    b->object = rb.object();
    b->slot = bodies.size();
    // A placeholder until build_body() makes the real shape and puts the body into Bullet's world.
    // Until then the component's body_ stays null, which is how build_body() knows the first
    // build.
    b->shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b->shape.get(),
                                                  btVector3(0, 0, 0));
    b->body = std::make_unique<btRigidBody>(info);
    b->holder.body = b.get();
    b->body->setUserPointer(&b->holder);
    b->body->setUserIndex(kOurs);
    body_index[&rb] = b.get();
    body_of_object[b->object] = b.get();
    bodies.push_back(std::move(b));
    owners_dirty = structure_dirty = true;
}

void PhysicsWorld::Impl::drop(ColliderEntry* e) {
    take_out_own(*e);
    // Must come before set_owner(), as it needs the owner: the shape is handed over to it, because
    // the compound still points at that shape until it is rebuilt.
    leave_compound(*e);
    set_owner(*e, nullptr);
    collider_index.erase(e->collider);
    for (auto [it, end] = colliders_on.equal_range(e->object); it != end; ++it) {
        if (it->second == e) {
            colliders_on.erase(it);
            break;
        }
    }
    // Copied first, because filling the gap or the pop_back() below frees e.
    const std::size_t slot = e->slot;
    if (slot + 1 != colliders.size()) {
        colliders[slot] = std::move(colliders.back());
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
    structure_dirty = true;
}

void PhysicsWorld::Impl::drop(BodyEntry* b) {
    if (b->in_world) world.removeRigidBody(b->body.get());
    b->in_world = false;
    queries.bodies_changed();
    // The owner is cleared directly, since set_owner() would reorder the list being walked. Being
    // dirty, the colliders are built anew at the next flush, under a body further up or as
    // statics.
    for_each_owned(*b, [](ColliderEntry& e) {
        // Its shape is its own; the compound only points at it and goes with the body.
        e.owner = nullptr;
        e.part.child = -1;
        e.dirty = true;
    });
    b->owned.clear();
    b->rigidbody->body_ = nullptr;
    body_index.erase(b->rigidbody);
    body_of_object.erase(b->object);
    const std::size_t slot = b->slot;
    if (slot + 1 != bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    owners_dirty = structure_dirty = true;
}

void PhysicsWorld::add(Collider& collider) {
    impl_->add(collider);
}
void PhysicsWorld::add(Rigidbody& body) {
    impl_->add(body);
}

void PhysicsWorld::remove(Collider& collider) {
    ColliderEntry* e = impl_->entry(collider);
    if (!e) return;
    std::vector<Event> ends;
    // Ended before the drop, while the pairs' entry still exists, and delivered after it, so
    // handlers meet a world the collider has already left.
    impl_->touching.end_pairs_of(*e, ends);
    impl_->drop(e);
    impl_->touching.dispatch(ends);  // a disabled collider's own object still hears its ends
}

void PhysicsWorld::remove(Rigidbody& body) {
    // Its colliders turn static; pairs that are then static on both sides end after the next step.
    if (BodyEntry* b = impl_->entry(body)) impl_->drop(b);
}

void PhysicsWorld::changed(Collider& collider) {
    if (ColliderEntry* e = impl_->entry(collider)) {
        e->dirty = true;
        impl_->structure_dirty = true;
    }
}

void PhysicsWorld::changed(Rigidbody& body, bool rebuild) {
    BodyEntry* b = impl_->entry(body);
    if (!b) return;
    if (rebuild) {
        // Kinematic switching and a new centre of mass act at once, so the body stops where it is
        // now.
        b->dirty = impl_->structure_dirty = true;
        // During a step flush() returns at once; the marks then stay for the next flush.
        impl_->flush();
    } else if (b->in_world) {
        // Other settings need no new shape. A body not yet in Bullet's world is passed over, as
        // build_body() configures it anyway.
        impl_->configure(*b);
    }
}

}  // namespace engine
