/*
 * Answers account requests from a name stored in Prefs. GetCurrentAccount and SignIn fill a
 * Request at once and stamp it with the next frame; IsDone compares that stamp with
 * Time::FrameCount, so the frame count must advance before a request is done. A successful SignIn
 * stores the name that later GetCurrentAccount calls read, and SignOut deletes it.
 */
#include "engine/platform/AccountLibrary.h"

#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace Engine {
namespace {
// Under its owner's prefix, like every stored key, so the store says whose value it is; the
// settings' "clear data" removes it with the rest (the player signs in again).
constexpr const char* AccountKey = "Engine.AccountLibraryAccountName";
// Where earlier versions kept it.
constexpr const char* OldAccountKey = "platform.account.name";
struct State {
    bool initialized = false;
    AccountLibrary::Options options;
    AccountLibrary::Outcome nextOutcome = AccountLibrary::Outcome::Success;
    std::string nextError;
};
State& S() {
    static State state;
    return state;
}
std::shared_ptr<AccountLibrary::Request> NewRequest() {
    auto r = std::make_shared<AccountLibrary::Request>();
    return r;
}
std::string LocalName() {
    const char* user = std::getenv("USER");
    // An unset and an empty USER both give the fixed name, because an empty stored name would read
    // as signed out.
    return user && *user ? std::string(user) : std::string("旅人");
}
}  // namespace

bool AccountLibrary::Request::IsDone() {
    return Time::FrameCount() >= readyFrame;
}

void AccountLibrary::Initialize(const Options& options) {
    S().options = options;
    S().initialized = true;
}

bool AccountLibrary::IsInitialized() {
    return S().initialized;
}

std::shared_ptr<AccountLibrary::Request> AccountLibrary::GetCurrentAccount() {
    auto request = NewRequest();
    request->readyFrame = Time::FrameCount() + 1;
    // Moves a name from the old key: it is copied only when the new key is absent, so a newer
    // sign-in is not overwritten, and the old key is then deleted.
    if (!Prefs::HasKey(AccountKey) && Prefs::HasKey(OldAccountKey)) {
        Prefs::SetString(AccountKey, Prefs::GetString(OldAccountKey));
        Prefs::DeleteKey(OldAccountKey);
        Prefs::Flush();
    }
    std::string name = Prefs::GetString(AccountKey, "");
    // Without a stored name the account stays unset while the outcome is still Success, so callers
    // must look at the account.
    if (!name.empty())
        request->account = Account{"local-" + name, name};
    return request;
}

std::shared_ptr<AccountLibrary::Request> AccountLibrary::SignIn(const std::vector<std::string>&) {
    auto request = NewRequest();
    request->readyFrame = Time::FrameCount() + 1;
    request->outcome = S().nextOutcome;
    request->error = S().nextError;
    if (request->outcome == Outcome::Success) {
        std::string name = LocalName();
        Prefs::SetString(AccountKey, name);
        Prefs::Flush();
        request->account = Account{"local-" + name, name};
    }
    // A chosen outcome serves one sign-in; the next succeeds again unless another is set.
    S().nextOutcome = Outcome::Success;
    S().nextError.clear();
    return request;
}

void AccountLibrary::SignOut() {
    Prefs::DeleteKey(AccountKey);
    Prefs::Flush();
}

void AccountLibrary::SetNextSignInOutcome(Outcome outcome, std::string errorText) {
    S().nextOutcome = outcome;
    S().nextError = std::move(errorText);
}

// The account name lives in Prefs and survives this.
void AccountLibrary::Reset() {
    S() = State{};
}

}  // namespace Engine
