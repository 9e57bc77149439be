/*
 * Keeps named clip makers in one process-wide list and builds each clip lazily, with one mutex
 * guarding every access. Registering only stores the maker; the first request runs it and caches
 * the result for later requests.
 */
#include "engine/audio/SoundBank.h"

#include <mutex>
#include <utility>

namespace Engine
{
namespace
{
struct Entry
{
    std::string name;
    SoundBank::Maker make;
    AudioClipPtr clip;
};

struct Bank
{
    std::mutex mutex;
    std::vector<Entry> entries;

    // The caller must hold the mutex, and may use the pointer only until entries grows, since
    // push_back can move the elements.
    Entry* Find(const std::string& name)
    {
        for (Entry& entry : entries)
        {
            if (entry.name == name)
            {
                return &entry;
            }
        }
        return nullptr;
    }
};

Bank& TheBank()
{
    static Bank bank;
    return bank;
}
} // namespace

void SoundBank::Register(const std::string& name, Maker make)
{
    Bank& bank = TheBank();
    const std::lock_guard lock(bank.mutex);
    if (Entry* entry = bank.Find(name))
    {
        entry->make = std::move(make);
        entry->clip = nullptr;
        return;
    }
    bank.entries.push_back({name, std::move(make), nullptr});
}

AudioClipPtr SoundBank::Get(const std::string& name)
{
    Bank& bank = TheBank();
    const std::lock_guard lock(bank.mutex);
    Entry* entry = bank.Find(name);
    if (entry == nullptr)
    {
        return nullptr;
    }
    if (!entry->clip && entry->make)
    {
        // The maker runs with the mutex held, so two threads cannot build the same clip twice. It
        // must not call SoundBank itself, because the mutex is not recursive.
        entry->clip = entry->make();
    }
    return entry->clip;
}

bool SoundBank::Has(const std::string& name)
{
    Bank& bank = TheBank();
    const std::lock_guard lock(bank.mutex);
    return bank.Find(name) != nullptr;
}

std::vector<std::string> SoundBank::Names()
{
    Bank& bank = TheBank();
    const std::lock_guard lock(bank.mutex);
    std::vector<std::string> names;
    names.reserve(bank.entries.size());
    for (const Entry& entry : bank.entries)
    {
        names.push_back(entry.name);
    }
    return names;
}

} // namespace Engine
