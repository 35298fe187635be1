// Building the physics world's Bullet objects from its records.
//
// flush() applies what was marked since it last ran: owners are resolved again when bodies came
// or went, dirty triggers and statics that have moved get a new Bullet object of their own,
// dirty solid statics that never moved become children of their region's batch (whose Bullet
// object is put back into the world once its children have changed), and dirty bodies get a new
// compound shape and are put back into the Bullet world. A body's btRigidBody itself lives as
// long as its Rigidbody is in the world, so velocities survive rebuilds.
#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

namespace {

// Per-step slowing as engines of this kind define drag, v / (1 + drag dt), in Bullet's form
// v (1 - damping)^dt.
float damping_for(float drag) {
    const double dt = Engine::fixed_step;
    const double per_step = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return static_cast<float>(std::clamp(1.0 - std::pow(per_step, 1.0 / dt), 0.0, 1.0));
}

btTransform child_local(const BodyEntry& b, const ColliderEntry& e, const Placement& rel) {
    const glm::vec3 in_object = rel.position + rel.rotation * (rel.scale * e.collider->center());
    return btTransform(bt(rel.rotation * e.dims.turn), bt(b.seen.scale * in_object - b.com_offset));
}

}  // namespace

// Takes a solid collider out of its owner's compound; the shape stays alive until the owner is
// rebuilt.
void PhysicsWorld::Impl::leave_compound(ColliderEntry& e) {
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

void PhysicsWorld::Impl::take_out_own(ColliderEntry& e) {
    queries.leave(e);
    if (e.own.in_world) world.removeCollisionObject(e.own.object.get());
    e.own.in_world = false;
    batches.leave(e);
}

void PhysicsWorld::Impl::refresh_batches() {
    if (!batches.refresh(next_step())) return;
    // A changed batch numbers its children anew: bodies resting on one work their contacts
    // out again, so each still names the collider it touches.
    touching.for_each([this](const Pair& p) {
        for (const ColliderEntry* e : {p.a, p.b}) {
            const ColliderEntry* other = e == p.a ? p.b : p.a;
            if (e->batched.batch && e->batched.batch->holder.placed_for == next_step() &&
                other->owner)
                other->owner->body->activate(true);
        }
    });
}

void PhysicsWorld::Impl::place_own(ColliderEntry& e, const Placement& p) {
    e.own.holder.placed_for = next_step();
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
    btCollisionObject& own = *e.own.object;
    own.setCollisionShape(e.shape.get());
    int flags =
        e.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    own.setCollisionFlags(flags);
    // Statics sleep, so Bullet neither refreshes their bounds nor tests them against each other;
    // a body's triggers stay awake to find sleeping statics.
    own.forceActivationState(e.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    e.own.holder =
        Holder{&e, e.owner, nullptr, layer_bit(e.layer), collision_row(e.layer), next_step()};
    own.setUserPointer(&e.own.holder);
    own.setUserIndex(kOurs);
    place_own(e, p);
    if (e.owner || e.trigger || e.moved_at_step != 0 || !batches.join(e)) {
        world.addCollisionObject(&own, btBroadphaseProxy::DefaultFilter,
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
    for_each_owned(b,
                   [&b](ColliderEntry& e) { (e.trigger ? b.triggers : b.solids).push_back(&e); });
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
    b.holder = Holder{nullptr, &b, nullptr, layers, collides, next_step()};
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
    if (matrix_revision != layer_matrix_revision()) {
        // Pairs the broadphase made or refused must be judged again.
        matrix_revision = layer_matrix_revision();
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
                set_owner(e, owner);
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
