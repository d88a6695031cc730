// Filters: a state-variable filter (low, band and high pass from one structure) and a one-pole
// smoother for damping inside feedback loops.
#pragma once

struct FilterOutputs {
    float low;
    float band;
    float high;
};

// Trapezoidal state-variable filter; stays stable while the cutoff moves every sample.
class StateVariableFilter {
public:
    // cutoffHz is clamped to 20 .. 18000; resonance 0 (none) .. 0.95 (ringing).
    void setCutoff(double cutoffHz, double resonance);
    FilterOutputs process(float input);

private:
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double damping_ = 2.0;
    double state1_ = 0.0;
    double state2_ = 0.0;
};

// y += (x - y) * amount; amount 0 .. 1, larger is brighter.
class OnePoleLowpass {
public:
    explicit OnePoleLowpass(float amount) : amount_(amount) {}
    float process(float input)
    {
        value_ += (input - value_) * amount_;
        return value_;
    }

private:
    float amount_;
    float value_ = 0.0f;
};
