/*
 * Keeps the name of the current animation state and the seconds spent in it, which a ClipPlayer
 * reads to pose the model. States come from the template's lists or from direct calls, and the
 * first one added is where the machine starts. After that the current state changes either by an
 * explicit Play or when an update finds that a one-shot has run its length. A hold delays the
 * clock without touching the state, and Play leaves a running hold in place.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/scene/TemplateFields.h"

ENGINE_REGISTER_COMPONENT(Engine::Animator)

namespace Engine {

void Animator::AddState(State state) {
    if (current.empty())
        current = state.name;
    states.push_back(std::move(state));
}

bool Animator::HasState(const std::string& name) const {
    return Find(name) != nullptr;
}

const Animator::State* Animator::Find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name)
            return &s;
    return nullptr;
}

void Animator::Play(const std::string& name) {
    if (!Find(name))
        throw KeyNotFoundError("Animator on '" + Name() + "' has no state '" + name + "'");
    current = name;
    stateTime = 0;
}

void Animator::Hold(float seconds) {
    holdLeft = std::max(holdLeft, seconds);
}

void Animator::SetInteger(const std::string& name, int value) {
    for (auto& [key, v] : parameters)
        if (key == name) {
            v = value;
            return;
        }
    parameters.emplace_back(name, value);
}

int Animator::GetInteger(const std::string& name) const {
    for (auto& [key, v] : parameters)
        if (key == name)
            return v;
    return 0;
}

bool Animator::HasParameter(const std::string& name) const {
    for (auto& [key, v] : parameters)
        if (key == name)
            return true;
    return false;
}

void Animator::OnUpdate() {
    const State* state = Find(current);
    // With no state of the current name there is no clock to advance, and a pending hold is not
    // used up either.
    if (!state)
        return;
    float step = Time::DeltaTime();
    // The hold takes its share of the frame first and the state gets the rest: with 0.01 s held
    // and a step of 0.016 s, the state advances by 0.006 s.
    if (holdLeft > 0) {
        const float held = std::min(holdLeft, step);
        holdLeft -= held;
        step -= held;
    }
    stateTime += step;
    // Time past the end is dropped, so the next state begins at exactly 0. A one-shot without a
    // `next` stays current while its time goes on growing.
    if (!state->loop && !state->next.empty() && stateTime >= state->length) {
        current = state->next;
        stateTime = 0;
    }
}

void Animator::Configure(const TemplateFields& fields) {
    // Parallel lists: a state with a "next" name plays once and then moves there.
    std::vector<std::string> names = fields.GetStrings("stateNames");
    std::vector<float> lengths = fields.GetFloats("stateLengths");
    std::vector<std::string> nexts = fields.GetStrings("stateNext");
    // The names decide how many states there are, and the other lists may be shorter. Names
    // "idle", "hit" with lengths 1 and nexts "", "idle" give an idle that loops over 1 s and a hit
    // that lasts the default 0.5 s and returns to idle.
    for (std::size_t i = 0; i < names.size(); ++i) {
        State s;
        s.name = names[i];
        s.length = i < lengths.size() ? lengths[i] : 0.5f;
        s.next = i < nexts.size() ? nexts[i] : std::string();
        s.loop = s.next.empty();
        AddState(std::move(s));
    }
    for (const std::string& p : fields.GetStrings("integerParameters")) SetInteger(p, 0);
    // A default that names no state is ignored, which leaves the first added state current.
    std::string initial = fields.GetString("defaultState", current);
    if (!initial.empty() && Find(initial))
        current = initial;
}

}  // namespace Engine
