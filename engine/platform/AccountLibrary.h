#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Local stand-in of the publisher's login library. The account signed in on this device is kept
// in the platform preferences; answers arrive on the main thread one frame after the request,
// like a network round trip. Tests choose the outcome of the next sign-in.
class AccountLibrary {
  public:
    struct Options {
        std::string ClientId;
        std::string ClientToken;
        bool Logging = true;
        std::string Region = "mainland";
        std::string Language = "zh-Hans";
    };
    struct Account {
        std::string UnionId;
        std::string DisplayName;
    };
    enum class Outcome { Success, Cancelled, Failed };

    // An answer that is ready after one frame; await it with co_await from a routine.
    class Request {
      public:
        bool IsDone();
        Outcome Result() const { return outcome; }
        const std::optional<Account>& GetAccount() const { return account; }
        const std::string& ErrorText() const { return error; }

      private:
        friend class AccountLibrary;
        std::int64_t readyFrame = 0;
        Outcome outcome = Outcome::Success;
        std::optional<Account> account;
        std::string error;
    };

    static void Initialize(const Options& options);
    static bool IsInitialized();
    static std::shared_ptr<Request> GetCurrentAccount();
    static std::shared_ptr<Request> SignIn(const std::vector<std::string>& scopes);
    static void SignOut();

    // What the next sign-in answers (Success by default); the stand-in's dialog in a test.
    static void SetNextSignInOutcome(Outcome outcome, std::string errorText = {});
    static void Reset();
};

}  // namespace Engine
