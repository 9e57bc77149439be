#include "engine/audio/SoundBank.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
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
    bool making = false;     ///< the background thread is making it now (the bank's lock is not held)
    std::uint64_t maker = 0; ///< counts the makers registered under this name
};

struct Bank
{
    std::mutex mutex;
    std::condition_variable made; ///< a clip the background thread was making is in place
    std::vector<Entry> entries;
    std::thread worker;
    std::atomic<bool> stop = false;

    ~Bank()
    {
        // A program that quits while sounds are still being made stops at the next clip.
        stop = true;
        if (worker.joinable())
        {
            worker.join();
        }
    }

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
        // A clip being made from the old maker is dropped when it arrives (see MakeAll).
        entry->make = std::move(make);
        ++entry->maker;
        entry->clip = nullptr;
        return;
    }
    bank.entries.push_back({name, std::move(make), nullptr});
}

AudioClipPtr SoundBank::Get(const std::string& name)
{
    Bank& bank = TheBank();
    std::unique_lock lock(bank.mutex);
    Entry* entry = bank.Find(name);
    if (entry == nullptr)
    {
        return nullptr;
    }
    bank.made.wait(lock, [&] { return !entry->making; });
    if (!entry->clip && entry->make)
    {
        entry->clip = entry->make();
    }
    return entry->clip;
}

AudioClipPtr SoundBank::Ready(const std::string& name)
{
    Bank& bank = TheBank();
    const std::lock_guard lock(bank.mutex);
    const Entry* entry = bank.Find(name);
    return entry && !entry->making ? entry->clip : nullptr;
}

namespace
{
void MakeAll(Bank& bank)
{
    for (std::size_t i = 0; !bank.stop; ++i)
    {
        std::unique_lock lock(bank.mutex);
        if (i >= bank.entries.size())
        {
            return;
        }
        // Entries are only ever appended, so the index stays good while the lock is let go.
        if (bank.entries[i].clip || !bank.entries[i].make)
        {
            continue;
        }
        SoundBank::Maker make = bank.entries[i].make;
        const std::uint64_t maker = bank.entries[i].maker;
        bank.entries[i].making = true;
        lock.unlock();
        AudioClipPtr clip = make();
        lock.lock();
        Entry& entry = bank.entries[i];
        entry.making = false;
        if (!entry.clip && entry.maker == maker)
        {
            entry.clip = std::move(clip);
        }
        lock.unlock();
        bank.made.notify_all();
    }
}
} // namespace

void SoundBank::PrepareInBackground()
{
    Bank& bank = TheBank();
#ifdef __EMSCRIPTEN__
    // A page has no threads to spare: the sounds are made now, before the first frame.
    MakeAll(bank);
#else
    const std::lock_guard lock(bank.mutex);
    if (bank.worker.joinable())
    {
        return;
    }
    bank.worker = std::thread([&bank] { MakeAll(bank); });
#endif
}

void SoundBank::WaitForPrepared()
{
    Bank& bank = TheBank();
    std::thread worker;
    {
        const std::lock_guard lock(bank.mutex);
        worker = std::move(bank.worker);
    }
    if (worker.joinable())
    {
        worker.join();
    }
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
