// Band-limited oscillators driven by a phase in turns (0 .. 1).
#pragma once

class Oscillator {
public:
    Oscillator() = default;
    Oscillator(double hz, double startPhase) : phase_(startPhase) { setFrequency(hz); }

    void setFrequency(double hz);

    // Each call returns the value at the current phase and then advances one sample.
    float saw();                 // -1 .. 1, rising ramp
    float square(double width);  // -1 .. 1, width = high fraction of the cycle (0.05 .. 0.95)
    float sine();                // -1 .. 1

private:
    void advance();

    double phase_ = 0.0;     // turns, 0 .. 1
    double increment_ = 0.0; // turns per sample
};
