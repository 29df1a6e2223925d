/*
 * Holds the reference of the scenario language as one constant text. Main hangs it as the footer
 * under the help of the program and of its run, shell and serve subcommands, so the same words
 * appear in four places from one source. Nothing here is generated: the commands, defaults and
 * exit codes are written by hand, so a change to what the parser accepts or to how Runner behaves
 * needs the matching change in this text.
 */
#include "app/Cli.h"

namespace app {

// Returns a pointer to a string literal, which lives as long as the program: the caller neither
// frees nor copies it. No values are filled in, so numbers here repeat constants kept elsewhere.
// For instance, the tolerance of 0.001 given for camera conditions is the 1e-3 in
// Runner::Evaluate, and the rule that a value with commas is a list is carried out by
// Runner::SetAdsField. Changing one side alone makes the help wrong without a build error.
const char* LanguageHelp() {
    return R"(SCENARIOS
  One command per line; '#' at the start of a word begins a comment. Words are separated
  by blanks; "double quotes" keep blanks inside one word (\" and \\ inside quotes).
  Object paths are scene hierarchy paths from a root object, e.g. HUD/Panels/CarControle
  (inactive objects included). Time is simulated: only the wait commands, load, walk-to
  and drive-to run frames. Taps reach their handlers at once; keys and axes are read by
  the game from the next frame on.

  Set-up and flow
    seed N                         reseed the engine's random source and the ad simulation
    pref int|float|string KEY VALUE
                                   write a saved setting
    load SCENE                     load a scene by name or build index and run one frame
    wait SECONDS                   run frames for that much simulated time
    wait-frames N                  run N frames
    wait-until CONDITION [timeout SECONDS]
                                   run frames until the condition holds (default 10 s);
                                   a timeout fails and stops the scenario
    mark                           event and log conditions look only after this point
    restart                        the game quits (its settings saved) and starts again on
                                   the same save, as a second run would; the clock starts
                                   again at 0 (not with the save in memory)
  Input
    tap PATH                       click the button at PATH; a hidden, disabled or locked
                                   (not interactable) button fails the step, naming why
    slider PATH VALUE              move the slider at PATH to VALUE, as a finger would
    press PATH | release PATH      pointer down / up on a hold button; each held button
                                   is its own finger, so releasing one of two held
                                   buttons keeps the other held; pressing a held button
                                   again is an error
    pointer X Y                    move the screen pointer to pixel X Y; while it is down,
                                   the touch input's "Mouse X" and "Mouse Y" drag axes
                                   follow its moves
    pointer down X Y | pointer up  put the screen pointer down at X Y / lift it (a finger
                                   on the screen itself, as the turntables read it)
    drag X1 Y1 X2 Y2 [seconds S] [on PATH]
                                   a finger down at X1 Y1, moved evenly to X2 Y2 over S
                                   seconds (default 0.5), then lifted; on PATH it also
                                   presses that widget (a drag area) for the while
    key down|up|tap KEY            KEY as in "space", "LeftArrow", "w", "left shift"
    axis NAME VALUE | axis NAME clear
                                   hold an input axis at VALUE, or give it back to the keys
    walk-to PATH [radius R] [timeout T]
                                   walk the character with its own controls until within R
                                   metres of PATH (defaults 2 m, 60 s)
    drive-to PATH [radius R] [timeout T] [speed KMH] [through]
                                   steer and throttle the current car, boat or motorbike
                                   on its HUD buttons, slowing near PATH, until within R
                                   metres of it, then brake to a stop (defaults 6 m, 120 s);
                                   speed: hold KMH all the way, no slowing (to run into
                                   something); through: no stop, the controls stay as they
                                   are for what follows (a waypoint of the next drive-to)
  World
    network on|off                 the device's network (SDK stand-ins and reachability)
    pause | resume                 the user sending the application to the background and
                                   back (while a full-screen ad is up the game stays paused)
    clock skip SECONDS [hours]     move the device's clock on (past an ad's expiry, or
                                   "clock skip 24 hours" for the next day's reward)
    device memory MB               the device's system memory
  Ads (SDK stand-ins)
    ads-config FILE                replace the ads configuration (a content file such as
                                   ads/data/x.json, or a file on disk)
    ads FORMAT KEY VALUE           change one field of a format's configuration, KEY dotted
                                   (fillRate, script, viewer.doubleReward, ...); FORMAT
                                   interstitial, rewarded, rewardedInterstitial, appOpen,
                                   banner; a VALUE with commas is a list
    remote-config FILE             serve that remote-config file (before load)
    ad watch | ad close            the viewer of the full-screen ad that is up watches it
                                   to the end now, or closes it early (no reward)
  Checks
    expect CONDITION               records a failure (exit 1) when it does not hold
  Conditions
    mode PLAYERSTATUS              ThirdPerson, CarDriving, BikeDriving, Heli, ...
    active PATH | inactive PATH    active in the hierarchy or not
    text PATH == "..." | text PATH != "..."
                                   the Text on the object (or the first one below it)
    pref KEY OP VALUE              OP one of == != < <= > >=; a quoted VALUE is text
    event SERVICE NAME [KEY=VALUE ...] | no-event SERVICE NAME [KEY=VALUE ...]
                                   SERVICE custom, ga or firebase; for ga NAME is the
                                   design event id (a progression reads Status:progression);
                                   KEY is a parameter or a field of the record; only events
                                   the service accepts count unless accepted=... is given
    log "TEXT"                     a log line containing TEXT
    scene NAME                     the active scene
    height PATH OP METRES          the object's world height, OP as for pref
    ad FORMAT loaded|showing       the ad component holds one ready; one is up on screen
    banner first|second|medium visible|hidden
    rewards OP N                   rewards the ad component paid in the run
    distance PATH PATH OP METRES   the distance between two objects, OP as for pref
    animator PATH PARAM OP VALUE   a parameter of the Animator on PATH (or below it);
                                   VALUE a number, or true/false for bools and triggers
    skybox NAME                    the scene's skybox material
    count TAG OP N [within METRES] active objects tagged TAG within METRES of the player
                                   (default 100; a tagged object inside another counts once)
    gone PATH                      nothing is at PATH (it was destroyed)
    speed OP KMH                   the driven car, boat or motorbike's speed
    sound PATH playing|stopped     the sound source on the object
    quality OP N                   the engine's graphics quality level (0 to 2)
    volume OP V                    the global audio volume (0 to 1)
    url "TEXT"                     an opened address containing TEXT
    quit                           the application has quit
    operable PATH | inoperable PATH
                                   a player could (could not) work the widget at PATH now
    camera PATH fov|yaw OP VALUE   the camera's field of view, or its yaw (0 to 360
                                   degrees); == and != within 0.001
    alpha PATH OP VALUE            the CanvasGroup's alpha on PATH
    fill PATH OP VALUE             the fill amount of the Image on PATH (or below it)

  The timeline names scene loads requested and done, quality changes, addresses opened
  and the application quitting; characters and vehicles bought (purchase NAME for N
  coins) or unlocked otherwise, test drives, and the video rewards paid, by purpose and
  analytics placement. Quitting ends the run: the next command that would run a frame
  stops it, with no failure.

EXIT STATUS
  0 every expectation held; 1 an expectation or a flow command failed (its line, what was
  expected, what was observed); 2 bad command line or scenario (file:line and what is wrong);
  3 progress could not be saved (a save failed or was refused: a read-only or full disk, a
  save file that cannot be read or is of a newer version; said on stderr and the timeline);
  4 the trace file could not be written whole. The lower code wins when several apply.
  A failed expectation lets the scenario go on; a failed wait-until, tap, press, release,
  load, walk-to or drive-to stops it, since what follows depends on it.

EXAMPLE
  load GamePlay
  wait 1
  expect scene GamePlay
  tap HUD/PauseButton
  expect active HUD/PausePanel
  expect text HUD/PausePanel/Title == "Paused"
  tap HUD/PausePanel/ResumeButton
  wait-until inactive HUD/PausePanel timeout 2
)";
}

}  // namespace app
