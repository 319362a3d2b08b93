#pragma once
#include <QElapsedTimer>

class QWidget;

// Lets pending window messages run from inside a long loop (loading, saving,
// the backup dialogs). Running them costs a few microseconds each time, so a
// loop asks at its natural cadence and messages actually run at the first
// opportunity and then at most every 'abstandMs' milliseconds.
class Nachrichtenpumpe
{
public:
    // Minimum time between two dispatches; tests set it to 0 to see every
    // opportunity.
    static int abstandMs;

    // True when the next opportunity should let messages run.
    bool faellig() const { return !gelaufen || uhr.elapsed() >= abstandMs; }
    // Lets pending messages run now.
    void pumpen();
    // Before a long step that blocks the loop: lets pending messages run
    // now, whether due or not, so that what the window (and every other
    // window) was told to show is painted. A window just shown and not yet
    // on the screen is waited for first (at most 200 ms, once per pump).
    void sofortPumpen(QWidget *fenster);

private:
    QElapsedTimer uhr;
    bool gelaufen = false;
    bool gewartet = false;
};
