// Trigger contacts: found after each step and delivered to the components of both sides.

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Handlers may add components or end the contact; the list is read afresh for each call, and
// nothing is touched once valid() says the contact (and so possibly the object) is gone.
template <class Valid>
void CallObject(GameObject& obj, ContactEvent event, Collider& other, const Valid& valid) {
    for (size_t i = 0; valid() && i < obj.Components().size(); ++i) {
        Component* c = obj.Components()[i].get();
        if (!c->HandlesTriggers()) continue;
        switch (event) {
            case ContactEvent::Enter:
                c->TriggerEnter(other);
                break;
            case ContactEvent::Stay:
                c->TriggerStay(other);
                break;
            case ContactEvent::Exit:
                c->TriggerExit(other);
                break;
        }
    }
}

template <class Valid>
void CallSide(GameObject& obj, GameObject* bodyObject, ContactEvent event, Collider& other,
              const Valid& valid) {
    CallObject(obj, event, other, valid);
    if (bodyObject && bodyObject != &obj && valid()) CallObject(*bodyObject, event, other, valid);
}

}  // namespace

Delivery PhysicsWorld::Impl::MakeExit(const ContactChange& c) const {
    Delivery d;
    d.event = ContactEvent::Exit;
    const ColliderProxy* a = FindCollider(LowId(c.key));
    const ColliderProxy* b = FindCollider(HighId(c.key));
    if (a) {
        d.a = a->collider;
        if (a->body) d.aBody = a->body->object;
    }
    if (b) {
        d.b = b->collider;
        if (b->body) d.bBody = b->body->object;
    }
    return d;
}

std::vector<Delivery> PhysicsWorld::Impl::MakeDeliveries(const std::vector<ContactChange>& changes) const {
    std::vector<Delivery> out;
    out.reserve(changes.size());
    for (const ContactChange& c : changes) {
        if (c.event == ContactEvent::Exit) {
            out.push_back(MakeExit(c));
        } else {
            Delivery d;
            d.event = c.event;
            d.key = c.key;
            d.serial = c.serial;
            out.push_back(std::move(d));
        }
    }
    return out;
}

void PhysicsWorld::Impl::Deliver(const std::vector<Delivery>& list) {
    for (const Delivery& d : list) {
        if (d.event == ContactEvent::Exit) {
            auto alive = [&d] { return d.a && d.b; };
            if (!alive()) continue;
            Collider& a = *d.a;
            Collider& b = *d.b;
            CallSide(a.gameObject(), d.aBody.Get(), ContactEvent::Exit, b, alive);
            if (!alive()) continue;
            CallSide(b.gameObject(), d.bBody.Get(), ContactEvent::Exit, a, alive);
            continue;
        }
        // Handlers rarely end contacts, so the contact is only looked up again after one did.
        std::uint64_t checkedAt = ~0ull;
        auto current = [this, &d, &checkedAt] {
            if (contacts.Endings() == checkedAt) return true;
            if (!contacts.IsCurrent(d.key, d.serial)) return false;
            checkedAt = contacts.Endings();
            return true;
        };
        if (!current()) continue;
        ColliderProxy* a = FindCollider(LowId(d.key));
        ColliderProxy* b = FindCollider(HighId(d.key));
        CallSide(*a->object, a->body ? a->body->object : nullptr, d.event, *b->collider, current);
        if (!current()) continue;
        CallSide(*b->object, b->body ? b->body->object : nullptr, d.event, *a->collider, current);
    }
}

// The broadphase pairs every trigger with what its box overlaps (a moving collider's box is
// grown); the colliders' own boxes, then the shapes decide.
void PhysicsWorld::Impl::FindTriggerContacts() {
    triggerBroadphase.UpdatePairs([this](std::uint32_t id) { return LookUpCollider(id); }, MaySense);
    touching.clear();
    for (const TriggerBroadphase::Pair& pair : triggerBroadphase.Pairs()) {
        ColliderProxy& a = *pair.a;
        ColliderProxy& b = *pair.b;
        if (BoxesMeet(a, b) && Overlap(Placed(a), Placed(b))) touching.push_back(MakePairKey(a.id, b.id));
    }
}

}  // namespace engine
