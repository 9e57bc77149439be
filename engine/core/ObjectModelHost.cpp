/*
 * Keeps one host pointer, null until set, without taking ownership of the host.
 */
#include "engine/core/ObjectModelHost.h"

namespace Engine
{
namespace
{
ObjectModelHost* g_host = nullptr;
} // namespace

ObjectModelHost* ObjectModelHost::Current()
{
    return g_host;
}

void ObjectModelHost::SetCurrent(ObjectModelHost* host)
{
    g_host = host;
}

} // namespace Engine
