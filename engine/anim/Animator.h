#pragma once
#include <string>
#include <vector>

#include <utility>
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

// A state machine of named animation states with integer parameters. A state either loops or
// plays once and then moves to its `next` state (one-shots go back to idle). A ClipPlayer beside
// it poses the model's parts from the current state and its time.
class Animator : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "Animator")

    struct State {
        std::string name;
        float length = 0.5f;
        bool loop = true;
        std::string next;  // for one-shot states
    };

    void AddState(State state);
    bool HasState(const std::string& name) const;
    // The named state; nullptr when there is none.
    const State* Find(const std::string& name) const;
    // Switches to the state at once, from its beginning.
    void Play(const std::string& name);
    const std::string& CurrentStateName() const { return current; }
    // Seconds since the current state began.
    float StateTime() const { return stateTime; }
    bool IsInState(const std::string& name) const { return current == name; }
    // Stops the state's clock for `seconds` of scaled time (a hit-stop): the pose holds, and a
    // one-shot ends that much later. A second hold while one runs keeps the longer.
    void Hold(float seconds);
    float HoldLeft() const { return holdLeft; }

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    void Configure(const TemplateFields& fields) override;

  protected:
    void OnUpdate() override;

  private:
    std::vector<State> states;
    std::string current;
    float stateTime = 0;
    float holdLeft = 0;
    std::vector<std::pair<std::string, int>> parameters;
};

}  // namespace Engine
