#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// Process-wide application settings the game sets and the main loop reads.
class Application {
  public:
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    // The next `frames` frames run back to back instead of at the target rate, so loading steps
    // that finish at once are not paced by frames (each frame still renders). The count bounds
    // it: a start-up that stalls falls back to the target rate by itself.
    static void RunFramesUnpaced(int frames);
    static void EndUnpacedFrames();
    // Called by the main loop once per frame: whether this frame may skip the wait.
    static bool TakeUnpacedFrame();
    static void SetRunInBackground(bool on);
    static bool RunInBackground();
    // Asks the main loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    // Development mode (--editor): editor-only logs, editor simulation of assets.
    static void SetEditor(bool on);
    static bool IsEditor();
    // Folder of the bundles and built-in resources: the executable's own, or the share folder
    // of an installed game.
    static void SetInstallFolder(std::filesystem::path folder);
    static const std::filesystem::path& InstallFolder();
    // Whether a window draws the world (true unless a headless run says otherwise); what only
    // shows, such as the pose of a model's parts, is skipped when nothing draws it.
    static void SetDrawn(bool on);
    static bool IsDrawn();
    static void Reset();
};

}  // namespace Engine
