#pragma once
#include <QElapsedTimer>

// Lets pending window messages run inside a long loop: at the first call,
// then at most every 15 ms. A call costs microseconds; letting messages run
// at every step of a long loop would cost far more than the work itself.
class Nachrichtenpumpe
{
public:
    void laufenLassen();

private:
    QElapsedTimer uhr;
};
