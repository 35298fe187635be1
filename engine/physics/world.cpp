// The physics world's set-up, settings and membership: which Bullet object holds each collider,
// and rebuilding those objects when colliders and bodies join, leave or change.
//
// Changes are only marked where they happen (a component's hook or setter) and applied together
// by flush(), which every step and query runs first: owners are resolved again when bodies came
// or went, dirty triggers and statics that have moved get a new Bullet object of their own,
// dirty solid statics that never moved become children of their region's batch (whose
// Bullet object is put back into the world once its children have changed), and dirty bodies
// get a new compound shape and are put back into the Bullet world. A body's btRigidBody
// itself lives as long as its Rigidbody is in the world, so velocities survive rebuilds.
//
// The world subclasses keep Bullet's per-step work to what moved: our static and kinematic
// objects keep their own broadphase boxes, unmoved kinematic bodies keep a velocity of zero,
// and two static or kinematic objects that nobody placed for a step keep their contacts.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

namespace {

std::vector<PhysicsWorld*>& worlds() {
    static std::vector<PhysicsWorld*> list;
    return list;
}

constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
std::array<std::uint32_t, 32> g_matrix = [] {
    std::array<std::uint32_t, 32> rows{};
    rows.fill(PhysicsWorld::all_layers);
    return rows;
}();
std::uint64_t g_matrix_revision = 1;
bool g_hit_triggers = true;

const ColliderEntry* entry_of(const btCollisionShape* shape) {
    return shape && shape->getUserIndex() == kOurs
               ? static_cast<const ColliderEntry*>(shape->getUserPointer())
               : nullptr;
}

// Compound children are filtered one by one, as each has its own object's layer.
bool child_pair_filter(const btCollisionShape* a, const btCollisionShape* b) {
    const ColliderEntry* ea = entry_of(a);
    const ColliderEntry* eb = entry_of(b);
    return !ea || !eb || PhysicsWorld::layers_collide(ea->layer, eb->layer);
}

// Per-step slowing as engines of this kind define drag, v / (1 + drag dt), in Bullet's form
// v (1 - damping)^dt.
float damping_for(float drag) {
    const double dt = Engine::fixed_step;
    const double per_step = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return static_cast<float>(std::clamp(1.0 - std::pow(per_step, 1.0 / dt), 0.0, 1.0));
}

void reset_hook() {
    PhysicsWorld::reset_settings();
}

}  // namespace

std::uint32_t physics_detail::collision_row(int layer) {
    return g_matrix[static_cast<std::size_t>(layer & 31)];
}

// ---- settings ------------------------------------------------------------------------------

void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log_error("set_layers_collide: layers must be 0 to 31, not " + std::to_string(a) + " and " +
                  std::to_string(b));
        return;
    }
    if (collide) {
        g_matrix[a] |= layer_bit(b);
        g_matrix[b] |= layer_bit(a);
    } else {
        g_matrix[a] &= ~layer_bit(b);
        g_matrix[b] &= ~layer_bit(a);
    }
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
    world.getPairCache()->setOverlapFilterCallback(&filter);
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
        if (holder_of(object) && object->isStaticOrKinematicObject()) continue;
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
}

void PhysicsWorld::Impl::World::saveKinematicState(btScalar step) {
    const btVector3 still(0, 0, 0);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
            continue;
        if (holder_of(body) && !body->getMotionState() &&
            body->getInterpolationWorldTransform() == body->getWorldTransform()) {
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
    return (h0->collides & h1->layers) != 0;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    register_physics_types();
    add_reset_hook(&reset_hook);
    gCompoundChildShapePairCallback = &child_pair_filter;
    gCompoundCompoundChildShapePairCallback = &child_pair_filter;
    if (of(&engine)) log_error("a second physics world was attached to the same engine");
    impl_ = std::make_unique<Impl>(*this);
    worlds().push_back(this);
    engine.add_system(this);
    engine.track_changes();  // sync_in visits only what moved
    // Components that became active before the world existed join now, in scene order.
    std::vector<SceneObject*> stack(engine.roots().rbegin(), engine.roots().rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->active_in_hierarchy() || o->destroying()) continue;
        for (const auto& c : o->components()) {
            if (!c->active_and_enabled()) continue;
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
    for (const SceneObject* o = &object; o; o = o->parent()) {
        auto it = body_of_object.find(o);
        if (it != body_of_object.end()) return it->second;
    }
    return nullptr;
}

void PhysicsWorld::Impl::add(Collider& c) {
    if (entry(c)) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->object = c.object();
    e->id = c.physics_id();
    e->slot = colliders.size();
    e->owner = owner_for(*e->object);
    if (e->owner) e->owner->dirty = true;
    collider_index[&c] = e.get();
    colliders_on.emplace(e->object, e.get());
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

// Takes a solid collider out of its owner's compound; the shape stays alive until the owner is
// rebuilt.
static void leave_compound(ColliderEntry& e) {
    BodyEntry* owner = e.owner;
    if (!owner) return;
    if (e.part.child >= 0 && static_cast<std::size_t>(e.part.child) < owner->solids.size() &&
        owner->solids[e.part.child] == &e) {
        owner->solids[e.part.child] = nullptr;
        owner->retired.push_back(std::move(e.shape));
        owner->dirty = true;
    }
    e.part.child = -1;
    owner->triggers.erase(std::remove(owner->triggers.begin(), owner->triggers.end(), &e),
                          owner->triggers.end());
}

void PhysicsWorld::Impl::drop(ColliderEntry* e) {
    take_out_own(*e);
    leave_compound(*e);
    collider_index.erase(e->collider);
    for (auto [it, end] = colliders_on.equal_range(e->object); it != end; ++it) {
        if (it->second == e) {
            colliders_on.erase(it);
            break;
        }
    }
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
    for (auto& c : colliders) {
        if (c->owner != b) continue;
        // Its shape is its own; the compound only points at it and goes with the body.
        c->owner = nullptr;
        c->part.child = -1;
        c->dirty = true;
    }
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
        impl_->flush();
    } else if (b->in_world) {
        impl_->configure(*b);
    }
}

// ---- building Bullet objects ---------------------------------------------------------------

void PhysicsWorld::Impl::take_out_own(ColliderEntry& e) {
    queries.leave(e);
    if (e.own.in_world) world.removeCollisionObject(e.own.object.get());
    e.own.in_world = false;
    batches.leave(e);
}

void PhysicsWorld::Impl::refresh_batches() {
    if (!batches.refresh(step_count + 1)) return;
    // A changed batch numbers its children anew: bodies resting on one work their contacts
    // out again, so each still names the collider it touches.
    touching.for_each([this](const Pair& p) {
        for (const ColliderEntry* e : {p.a, p.b}) {
            const ColliderEntry* other = e == p.a ? p.b : p.a;
            if (e->batched.batch && e->batched.batch->holder.placed_for == step_count + 1 &&
                other->owner)
                other->owner->body->activate(true);
        }
    });
}

void PhysicsWorld::Impl::place_own(ColliderEntry& e, const Placement& p) {
    e.own.holder.placed_for = step_count + 1;
    const btTransform t(bt(p.rotation * e.dims.turn),
                        bt(p.position + p.rotation * (p.scale * e.collider->center())));
    e.own.object->setWorldTransform(t);
    e.own.object->setInterpolationWorldTransform(t);
}

void PhysicsWorld::Impl::build_own(ColliderEntry& e) {
    take_out_own(e);
    const Placement p = world_placement(*e.object);
    e.own.seen = p;
    e.layer = e.object->layer();
    e.trigger = e.collider->is_trigger();
    e.dims = dims_of(e.collider->shape(), p.scale);
    e.shape = make_shape(e.dims);
    e.shape->setUserPointer(&e);
    e.shape->setUserIndex(kOurs);
    if (!e.own.object) e.own.object = std::make_unique<btCollisionObject>();
    e.own.object->setCollisionShape(e.shape.get());
    int flags =
        e.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.own.object->setCollisionFlags(flags);
    // Statics sleep, so Bullet neither refreshes their bounds nor tests them against each other;
    // a body's triggers stay awake to find sleeping statics.
    e.own.object->forceActivationState(e.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    e.own.holder =
        Holder{&e, e.owner, nullptr, layer_bit(e.layer), collision_row(e.layer), step_count + 1};
    e.own.object->setUserPointer(&e.own.holder);
    e.own.object->setUserIndex(kOurs);
    place_own(e, p);
    if (e.owner || e.trigger || e.moved_at_step != 0 || !batches.join(e)) {
        world.addCollisionObject(e.own.object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
        e.own.in_world = true;
    }
    if (!e.owner) queries.static_built();
    if (e.owner && std::find(e.owner->triggers.begin(), e.owner->triggers.end(), &e) ==
                       e.owner->triggers.end())
        e.owner->triggers.push_back(&e);
}

btTransform PhysicsWorld::Impl::body_transform(const BodyEntry& b, const Placement& p) const {
    return btTransform(bt(p.rotation), bt(p.position + p.rotation * b.com_offset));
}

static btTransform child_local(const BodyEntry& b, const ColliderEntry& e, const Placement& rel) {
    const glm::vec3 in_object = rel.position + rel.rotation * (rel.scale * e.collider->center());
    return btTransform(bt(rel.rotation * e.dims.turn), bt(b.seen.scale * in_object - b.com_offset));
}

void PhysicsWorld::Impl::configure(BodyEntry& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const bool switched = rb.body_ && b.kinematic_built != rb.is_kinematic();
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.is_kinematic()) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
            b.shape->calculateLocalInertia(rb.mass(), inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * rb.mass());  // a point mass still needs to turn
        body.setMassProps(rb.mass(), inertia);
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    if (switched) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
    }
    b.kinematic_built = rb.is_kinematic();
    body.setDamping(damping_for(rb.drag()), damping_for(rb.angular_drag()));
    body.setAngularFactor(rb.freeze_rotation() ? 0.0f : 1.0f);
    if (rb.freeze_rotation()) body.setAngularVelocity(btVector3(0, 0, 0));
    if (rb.use_gravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(bt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::build_body(BodyEntry& b) {
    btRigidBody& body = *b.body;
    if (b.in_world) world.removeRigidBody(&body);
    b.in_world = false;
    // Old shapes go only after the new ones are in place.
    std::vector<std::unique_ptr<btCollisionShape>> old = std::move(b.retired);
    b.retired.clear();
    old.push_back(std::move(b.shape));

    b.solids.clear();
    b.triggers.clear();
    for (auto& c : colliders) {
        if (c->owner != &b) continue;
        (c->trigger ? b.triggers : b.solids).push_back(c.get());
    }
    auto by_id = [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; };
    std::sort(b.solids.begin(), b.solids.end(), by_id);
    std::sort(b.triggers.begin(), b.triggers.end(), by_id);

    b.seen = world_placement(*b.object);
    b.com_offset = b.seen.scale * b.rigidbody->center_of_mass();
    std::uint32_t layers = 0, collides = 0;
    if (b.solids.empty()) {
        b.shape = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            ColliderEntry& e = *b.solids[i];
            take_out_own(e);
            if (e.shape) old.push_back(std::move(e.shape));
            e.part.relative = relative_placement(*e.object, *b.object);
            e.layer = e.object->layer();
            e.trigger = false;
            e.dims = dims_of(e.collider->shape(), b.seen.scale * e.part.relative.scale);
            e.part.local = child_local(b, e, e.part.relative);
            e.shape = make_shape(e.dims);
            e.shape->setUserPointer(&e);
            e.shape->setUserIndex(kOurs);
            compound->addChildShape(e.part.local, e.shape.get());
            e.part.child = static_cast<int>(i);
            e.dirty = false;
            layers |= layer_bit(e.layer);
            collides |= collision_row(e.layer);
        }
        b.shape = std::move(compound);
    }
    b.holder = Holder{nullptr, &b, nullptr, layers, collides, step_count + 1};
    body.setCollisionShape(b.shape.get());
    configure(b);
    const btTransform t = body_transform(b, b.seen);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    if (!b.rigidbody->body_) {  // first build: what was set before the body existed
        b.rigidbody->body_ = &body;
        if (!b.rigidbody->is_kinematic()) {
            body.setLinearVelocity(bt(b.rigidbody->velocity_));
            body.setAngularVelocity(bt(b.rigidbody->angular_velocity_));
        }
    }
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    configure(b);  // adding resets gravity and activation
    b.in_world = true;
    queries.bodies_changed();
    b.dirty = false;
}

void PhysicsWorld::Impl::refilter_all() {
    for (auto& c : colliders) c->dirty = true;
    for (auto& b : bodies) b->dirty = true;
    structure_dirty = true;
}

void PhysicsWorld::Impl::flush() {
    if (in_step) return;
    if (matrix_revision !=
        g_matrix_revision) {  // pairs the broadphase made or refused must be judged again
        matrix_revision = g_matrix_revision;
        refilter_all();
    }
    if (!structure_dirty) return;
    structure_dirty = false;
    const bool resolve = owners_dirty;
    owners_dirty = false;
    for (auto& c : colliders) {
        ColliderEntry& e = *c;
        if (resolve) {
            BodyEntry* owner = owner_for(*e.object);
            if (owner != e.owner) {
                leave_compound(e);
                e.owner = owner;
                e.dirty = true;
                if (owner) owner->dirty = true;
            }
        }
        if (!e.dirty) continue;
        if (e.owner && !e.collider->is_trigger()) {
            take_out_own(e);  // becomes (or stays) a child of its owner's compound
            e.trigger = false;
            e.owner->dirty = true;
        } else {
            leave_compound(e);
            build_own(e);
        }
        e.dirty = false;
    }
    for (auto& b : bodies)
        if (b->dirty) build_body(*b);
    refresh_batches();
}

}  // namespace engine
