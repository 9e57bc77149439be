#pragma once
// A runtime of the test's own stepped one physics step per frame, builders for bodies and colliders, and
// a component that writes the contact hooks it receives into a shared log.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine::PhysicsTest
{

using MathTest::Near;

inline constexpr float Dt = 0.02f;

/// Every contact hook heard, as "receiver:Hook(other)"; collisions also keep their payload.
struct ContactLog
{
    std::vector<std::string> lines;
    struct Hit
    {
        std::string receiver;
        std::string other;
        Rigidbody* otherBody = nullptr;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
    };
    std::vector<Hit> hits;

    std::size_t Count(const std::string& line) const
    {
        std::size_t n = 0;
        for (const std::string& entry : lines)
        {
            n += entry == line ? 1 : 0;
        }
        return n;
    }
};

/// Writes every contact hook of its object into a ContactLog; hooks can run extra code.
class ContactRecorder : public Component
{
public:
    explicit ContactRecorder(ContactLog& log) : m_log(log) {}
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEnter(Collider& other) override
    {
        m_log.lines.push_back(gameObject().Name() + ":Enter(" + other.gameObject().Name() + ")");
        if (onEnter)
        {
            onEnter(other);
        }
    }
    void OnTriggerExit(Collider& other) override
    {
        m_log.lines.push_back(gameObject().Name() + ":Exit(" + other.gameObject().Name() + ")");
    }
    void OnCollisionEnter(const Collision& collision) override
    {
        m_log.lines.push_back(gameObject().Name() + ":Hit(" + collision.gameObject.Name() + ")");
        m_log.hits.push_back({gameObject().Name(), collision.collider->gameObject().Name(),
                              collision.rigidbody, collision.relativeVelocity, collision.contacts});
    }

private:
    ContactLog& m_log;
};

class PhysicsFixture : public ::testing::Test
{
protected:
    PhysicsFixture()
    {
        runtime.RegisterScene("Empty", [](Scene&) {});
        runtime.LoadScene("Empty");
        runtime.FlushSceneLoad();
        Time::SetFixedDeltaTime(Dt);
    }

    /// `count` frames of one physics step each.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.Frame(Dt);
        }
    }

    static GameObject* Object(const std::string& name, const Vector3& position, Transform* parent = nullptr)
    {
        GameObject* object = GameObject::Create(name, parent);
        object->transform().SetPosition(position);
        return object;
    }
    static SphereCollider* AddSphere(GameObject* object, float radius, bool trigger = false)
    {
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    static BoxCollider* AddBox(GameObject* object, const Vector3& size, bool trigger = false)
    {
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    /// A body with no gravity and no damping, so velocities are easy to predict.
    static Rigidbody* AddBody(GameObject* object, float mass = 1.0f, bool kinematic = false)
    {
        auto* body = object->AddComponent<Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        body->SetIsKinematic(kinematic);
        return body;
    }
    ContactRecorder* Record(GameObject* object) { return object->AddComponent<ContactRecorder>(log); }

    ContactLog log; // declared first: the runtime's teardown may still report exits into it
    Runtime runtime;
};

} // namespace Engine::PhysicsTest
