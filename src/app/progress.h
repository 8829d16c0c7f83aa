#pragma once

#include <cstdint>

// What long core work reports to whoever runs it. The work calls Start once,
// asks AbortRequested before every step and reports each completed step.
// An abort keeps whatever the finished steps produced.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void Start(int64_t total) = 0;
    // Returns true when the user asked to stop; the caller stops before the next step.
    virtual bool AbortRequested() = 0;
    virtual void StepDone(int64_t done) = 0;
};

// Runs without reporting and never aborts (batch use, benchmarks).
class NullProgress final : public ProgressSink {
public:
    void Start(int64_t) override {}
    bool AbortRequested() override { return false; }
    void StepDone(int64_t) override {}
};
