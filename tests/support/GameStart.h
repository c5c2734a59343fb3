#pragma once
// The real game, headless, started from its first scene on the packed bundles as a player starts
// it, with whatever the store holds. For tests of whole sessions.
class TestWorld;

// Loads the first scene; start-up runs as the world steps.
void StartGame(TestWorld& test);
// Signs the player in on this device, so start-up goes straight home.
void SignIn();
// Whether the home scene is up with its window.
bool AtHome();
// Whether the battle scene has restored its run and started it.
bool InBattle();
