#include "engine/audio/SoundBank.h"

#include "engine/audio/SoundBankFile.h"
#include "engine/platform/AtomicFile.h"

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
    std::string filePath; ///< where made clips are kept between launches; empty: nowhere
    std::string fileStamp;

    ~Bank()
    {
        // A program that quits while sounds are still being made stops at the next clip.
        stop = true;
        if (worker.joinable())
        {
            worker.join();
        }
    }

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
/// A whole bank is a few megabytes; anything far larger is not one of ours.
constexpr std::size_t kMaxFileBytes = 64u << 20;

/// Takes the clips the bank's file holds, when it is usable.
void ReadKeptClips(Bank& bank)
{
    std::string path;
    std::string stamp;
    std::vector<std::string> names;
    std::vector<std::uint64_t> makers;
    bool missing = false;
    {
        const std::lock_guard lock(bank.mutex);
        path = bank.filePath;
        stamp = bank.fileStamp;
        for (const Entry& entry : bank.entries)
        {
            names.push_back(entry.name);
            makers.push_back(entry.maker);
            missing = missing || !entry.clip;
        }
    }
    if (!missing)
    {
        return; // all made already: nothing to read
    }
    std::string bytes;
    if (path.empty() || names.empty() || !ReadFileLimited(path, kMaxFileBytes, bytes))
    {
        return;
    }
    // Unusable reads as no clip: all are made anew below, and the file replaced.
    std::vector<KeptClip> clips = DecodeSoundBankFile(bytes, stamp, names);
    {
        const std::lock_guard lock(bank.mutex);
        std::size_t i = 0;
        for (auto& [name, clip] : clips)
        {
            // The file's clips come in the bank's order, some perhaps missing.
            while (i < bank.entries.size() && bank.entries[i].name != name)
            {
                ++i;
            }
            if (i == bank.entries.size())
            {
                break;
            }
            Entry& entry = bank.entries[i];
            // A clip made meanwhile on request, or a maker replaced since, keeps its own.
            if (!entry.clip && !entry.making && entry.maker == makers[i])
            {
                entry.clip = std::move(clip);
            }
        }
    }
    bank.made.notify_all();
}

/// Writes every clip made so far to the bank's file.
void KeepClips(Bank& bank)
{
    std::string path;
    std::string stamp;
    std::vector<KeptClip> clips;
    {
        const std::lock_guard lock(bank.mutex);
        if (bank.filePath.empty())
        {
            return;
        }
        path = bank.filePath;
        stamp = bank.fileStamp;
        for (const Entry& entry : bank.entries)
        {
            if (entry.clip)
            {
                clips.emplace_back(entry.name, entry.clip);
            }
        }
    }
    if (clips.empty())
    {
        return;
    }
    // Not logged when it fails (the log belongs to the main thread): the next launch makes them again.
    WriteFileAtomically(path, EncodeSoundBankFile(stamp, clips));
}

void MakeAll(Bank& bank)
{
    ReadKeptClips(bank);
    bool madeAny = false;
    for (std::size_t i = 0; !bank.stop; ++i)
    {
        std::unique_lock lock(bank.mutex);
        if (i >= bank.entries.size())
        {
            break;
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
        madeAny = true;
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
    // Also when the program quits before all are made (a short run): the next launch makes the rest.
    if (madeAny)
    {
        KeepClips(bank);
    }
}
} // namespace

void SoundBank::KeepMadeClipsIn(std::string path, std::string stamp)
{
    Bank& bank = TheBank();
    const std::lock_guard lock(bank.mutex);
    if (path.empty() || stamp.empty())
    {
        path.clear();
        stamp.clear();
    }
    bank.filePath = std::move(path);
    bank.fileStamp = std::move(stamp);
}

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
