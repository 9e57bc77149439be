#pragma once
// A runtime of the test's own stepped one physics step per frame, builders for bodies and colliders, and
// a component that writes the contact hooks it receives into a shared log.

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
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
        RigidBody* otherBody = nullptr;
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
    void OnTriggerBegin(Collider& other) override
    {
        m_log.lines.push_back(sceneObject().Name() + ":Enter(" + other.sceneObject().Name() + ")");
        if (onEnter)
        {
            onEnter(other);
        }
    }
    void OnTriggerEnd(Collider& other) override
    {
        m_log.lines.push_back(sceneObject().Name() + ":Exit(" + other.sceneObject().Name() + ")");
    }
    void OnContactBegin(const Collision& collision) override
    {
        m_log.lines.push_back(sceneObject().Name() + ":Hit(" + collision.sceneObject.Name() + ")");
        m_log.hits.push_back({sceneObject().Name(), collision.collider->sceneObject().Name(),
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
        Time::SetStepSeconds(Dt);
    }

    /// `count` frames of one physics step each.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.Frame(Dt);
        }
    }

    static SceneObject* Object(const std::string& name, const Vector3& position, Transform* parent = nullptr)
    {
        SceneObject* object = SceneObject::Create(name, parent);
        object->transform().SetPosition(position);
        return object;
    }
    static SphereCollider* AddSphere(SceneObject* object, float radius, bool trigger = false)
    {
        auto* sphere = object->Add<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetPassesThrough(trigger);
        return sphere;
    }
    static BoxCollider* AddBox(SceneObject* object, const Vector3& size, bool trigger = false)
    {
        auto* box = object->Add<BoxCollider>();
        box->SetSize(size);
        box->SetPassesThrough(trigger);
        return box;
    }
    /// A body with no gravity and no damping, so velocities are easy to predict.
    static RigidBody* AddBody(SceneObject* object, float mass = 1.0f, bool kinematic = false)
    {
        auto* body = object->Add<RigidBody>();
        body->SetMass(mass);
        body->SetUsesGravity(false);
        body->SetSpinDrag(0.0f);
        body->SetIsDriven(kinematic);
        return body;
    }
    ContactRecorder* Record(SceneObject* object) { return object->Add<ContactRecorder>(log); }

    ContactLog log; // declared first: the runtime's teardown may still report exits into it
    Runtime runtime;
};

} // namespace Engine::PhysicsTest
