/*
 * Appends progress values to a vector borrowed from the caller; clones and reverses share that
 * vector, so it collects the updates of all copies and must outlive the last of them.
 */
#pragma once
// An interval action that records the progress of every update it receives.

#include <vector>

#include "engine/actions/ActionInterval.h"

class ProgressProbe : public engine::ActionInterval {
public:
    static ProgressProbe* create(float duration, std::vector<float>* log) {
        auto* p = new ProgressProbe();
        p->initWithDuration(duration);
        p->_log = log;
        p->autorelease();
        return p;
    }
    ProgressProbe* clone() const override { return create(_duration, _log); }
    ProgressProbe* reverse() const override { return create(_duration, _log); }
    void update(float t) override { _log->push_back(t); }

private:
    std::vector<float>* _log = nullptr;
};
