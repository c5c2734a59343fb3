#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/routine/Routine.h"

namespace Engine {

// Runs the frame routines of the world: each belongs to a host and ends with it. An exception
// escaping a routine is logged with the host's name; that routine ends and the others go on.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Lifetime::Token host, const void* hostKey, std::string ownerName);
    void Stop(RoutineHandle handle);
    void StopAllOf(const void* hostKey);
    // Step 4 of the frame: resumes every routine whose wait is over, in start order.
    void ResumeAll();
    std::size_t Count() const;
    void Clear();

  private:
    struct Task {
        std::uint64_t id;
        Routine::Handle handle;
        Lifetime::Token host;
        const void* hostKey;
        std::string owner;
        bool dead = false;
    };
    // Returns false when the task has ended (finished, failed or its host is gone).
    bool Drive(Task& task, bool begin);
    void Compact();

    std::vector<Task> tasks;
    std::vector<Task> started;  // started while ResumeAll runs; join after it
    std::uint64_t nextId = 1;
    int running = 0;
};

}  // namespace Engine
