#pragma once
// An asynchronous operation of the asset system. There is one thread: the work runs on the first
// IsDone() poll, which a waiting frame routine makes in the frame after the operation started,
// so a load completes one frame after it was asked for.
#include <string>

namespace Engine {

enum class OperationStatus { None = 0, Processing = 1, Succeeded = 2, Failed = 3 };

class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;

    bool IsDone();
    // Runs the work now if nobody has polled yet; for synchronous callers.
    void WaitForCompletion() { IsDone(); }
    float Progress() const { return Finished() ? 1.0f : 0.0f; }
    OperationStatus Status() const { return status; }
    bool Succeeded() const { return status == OperationStatus::Succeeded; }
    // Empty unless the operation failed.
    const std::string& Error() const { return error; }

  protected:
    // Does the work; a thrown exception fails the operation with its text.
    virtual void Execute() = 0;

  private:
    bool Finished() const {
        return status == OperationStatus::Succeeded || status == OperationStatus::Failed;
    }

    OperationStatus status = OperationStatus::None;
    std::string error;
};

}  // namespace Engine
