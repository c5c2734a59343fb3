#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// Process-wide application settings the game sets and the main loop reads.
class Application {
  public:
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    static void SetRunInBackground(bool on);
    static bool RunInBackground();
    // Asks the main loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    // Development mode (--editor): editor-only logs, editor simulation of assets.
    static void SetEditor(bool on);
    static bool IsEditor();
    // Folder of the executable; bundles and built-in resources ship beside it.
    static void SetInstallFolder(std::filesystem::path folder);
    static const std::filesystem::path& InstallFolder();
    static void Reset();
};

}  // namespace Engine
