/*
 * Gives each target scene an empty message class of its own, so a listener subscribes to the scene
 * it handles instead of testing a field.
 */
#pragma once
#include "engine/core/TypeName.h"
#include "toolkit/EventUtils/EventArgBase.h"

namespace Runtime::EventDefine {

// Requests to change scene; none carries data.
struct SceneEventDefine {
    class ChangeToHomeScene : public Quenda::Toolkit::EventUtils::EventArgBase {
      public:
        // The names are string literals: renaming the class or the enclosing struct does not
        // change them, so they have to be edited along with it.
        ENGINE_TYPE_NAME("Runtime.EventDefine.SceneEventDefine", "ChangeToHomeScene")
        static void SendEventMessage();
    };

    class ChangeToBattleScene : public Quenda::Toolkit::EventUtils::EventArgBase {
      public:
        ENGINE_TYPE_NAME("Runtime.EventDefine.SceneEventDefine", "ChangeToBattleScene")
        static void SendEventMessage();
    };

    // Nobody sends or listens to it.
    class ChangeToLogo : public Quenda::Toolkit::EventUtils::EventArgBase {
      public:
        ENGINE_TYPE_NAME("Runtime.EventDefine.SceneEventDefine", "ChangeToLogo")
        static void SendEventMessage();
    };
};

}  // namespace Runtime::EventDefine
