/*
 * Owns the coroutine frames of waiting routines and resumes the live ones on each ResumeAll().
 * Start() runs a routine at once and keeps it only if it still waits. While a routine runs, new
 * ones go to a second list and stopped ones are only marked dead, so Start() and Stop() leave the
 * list being walked at its size. Compact() later merges the lists and destroys the dead frames.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Lifetime::Token host, const void* hostKey,
                                      std::string ownerName) {
    Routine::Handle handle = routine.Release();
    if (!handle)
        return {};
    Task task{nextId++, handle, std::move(host), hostKey, std::move(ownerName)};
    RoutineHandle result{task.id};
    ++running;
    bool alive = Drive(task, true);
    --running;
    if (!alive) {
        // A routine that ended at once was never listed, so the returned handle matches no task
        // and Stop() with it does nothing.
        handle.destroy();
        return result;
    }
    (running > 0 ? started : tasks).push_back(std::move(task));
    return result;
}

// False means the routine is over: finished, stopped, without a living host, or ended by an
// exception, which is logged here so that the others keep running.
bool RoutineScheduler::Drive(Task& task, bool begin) {
    if (task.dead || task.host.expired())
        return false;
    try {
        return !(begin ? Routine::Begin(task.handle) : Routine::Advance(task.handle));
    } catch (const std::exception& error) {
        Debug::LogException(task.owner, error);
    } catch (...) {
        Debug::Write(LogType::Exception, task.owner + ": unknown exception in a routine");
    }
    return false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto* list : {&tasks, &started})
        for (auto& t : *list)
            if (t.id == handle.id)
                t.dead = true;
    // A routine may stop itself, and its frame must not be destroyed while it executes, so during
    // a run the removal is left to ResumeAll().
    if (running == 0)
        Compact();
}

void RoutineScheduler::StopAllOf(const void* hostKey) {
    for (auto* list : {&tasks, &started})
        for (auto& t : *list)
            if (t.hostKey == hostKey)
                t.dead = true;
    if (running == 0)
        Compact();
}

void RoutineScheduler::ResumeAll() {
    for (auto& t : started) tasks.push_back(std::move(t));
    started.clear();
    ++running;
    // Index loop: routines started meanwhile go to `started`, so `tasks` does not grow here.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        Task& task = tasks[i];
        if (task.dead)
            continue;
        if (task.host.expired() || !Drive(task, false))
            task.dead = true;
    }
    --running;
    Compact();
}

void RoutineScheduler::Compact() {
    for (auto& t : started) tasks.push_back(std::move(t));
    started.clear();
    // Destroying a frame may destroy objects whose destructors stop routines; collect first.
    std::vector<Routine::Handle> doomed;
    std::erase_if(tasks, [&](Task& t) {
        if (!t.dead)
            return false;
        doomed.push_back(t.handle);
        return true;
    });
    for (auto h : doomed) h.destroy();
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (auto* list : {&tasks, &started})
        for (auto& t : *list)
            if (!t.dead)
                ++n;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto* list : {&tasks, &started})
        for (auto& t : *list) t.dead = true;
    running = 0;
    Compact();
}

}  // namespace Engine
