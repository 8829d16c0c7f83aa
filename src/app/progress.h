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

// Aborts before step `abortAt` + 1, i.e. after `abortAt` completed steps (tests).
class AbortAfterProgress final : public ProgressSink {
public:
    explicit AbortAfterProgress(int64_t abortAt) : m_abortAt(abortAt) {}
    void Start(int64_t total) override { m_total = total; }
    bool AbortRequested() override { return m_done >= m_abortAt; }
    void StepDone(int64_t done) override { m_done = done; }
    int64_t Done() const { return m_done; }
    int64_t Total() const { return m_total; }

private:
    int64_t m_abortAt;
    int64_t m_done = 0;
    int64_t m_total = 0;
};
