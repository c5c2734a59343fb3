#pragma once
#include <string>

#include "engine/core/TypeName.h"
#include "toolkit/EventUtils/EventArgBase.h"

namespace Runtime::EventDefine {

// Messages of the start-up pipeline.
struct InitEventDefine {
    // Progress of the start-up nodes, shown by the loading window.
    class LoadProgress : public Quenda::Toolkit::EventUtils::EventArgBase {
      public:
        ENGINE_TYPE_NAME("Runtime.EventDefine.InitEventDefine", "LoadProgress")

        int Current = 0;
        int All = 0;
        std::string Message;

        static void SendMessage(int current, int all, std::string message);
    };

    // Start-up cannot go on (damaged game files); the loading window shows Message and stops.
    class LoadFailed : public Quenda::Toolkit::EventUtils::EventArgBase {
      public:
        ENGINE_TYPE_NAME("Runtime.EventDefine.InitEventDefine", "LoadFailed")

        std::string Message;

        static void SendMessage(std::string message);
    };
};

}  // namespace Runtime::EventDefine
