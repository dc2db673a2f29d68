// Actions made of actions: sequence, spawn, repeat, repeat forever.
#include <algorithm>

#include "engine/core/Repeat.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"

namespace engine {
namespace {

// Null actions are dropped here, so the containers can walk their lists without checks. Each kept
// action gains one reference, which releaseAll() gives back.
void retainAll(std::vector<FiniteTimeAction*>& out, const std::vector<FiniteTimeAction*>& in) {
    for (FiniteTimeAction* a : in) {
        if (!a) continue;
        a->retain();
        out.push_back(a);
    }
}
void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}
// The copies are not retained here; the create() they are passed to does that.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* a : actions) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return copies;
}

void startInner(FiniteTimeAction* inner, bool& started, Node* target) {
    inner->startWithTarget(target);
    started = true;
}

// Advances one pass of `inner`; starts it first if needed. Returns the time used.
double advanceInner(FiniteTimeAction* inner, bool& started, Node* target, double dt) {
    // Later steps and repeat rounds start here, when their turn comes, so they begin from the
    // state the previous one left.
    if (!started) {
        inner->startWithTarget(target);
        started = true;
    }
    return inner->advance(dt);
}

}  // namespace

// ---- Sequence ---------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    retainAll(s->actions_, actions);
    for (const FiniteTimeAction* a : s->actions_) s->duration_ += a->getDuration();
    s->autorelease();
    return s;
}

Sequence::~Sequence() { releaseAll(actions_); }

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    // The first step starts at once, so what it sets up is under way before the next frame;
    // an instant first step still takes effect in the first frame.
    if (!actions_.empty()) startInner(actions_[0], currentStarted_, target);
}

double Sequence::advance(double dt) {
    double remaining = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* step = actions_[current_];
        remaining -= advanceInner(step, currentStarted_, getTarget(), remaining);
        // A step still running has taken all the time there was, so the whole dt counts as used.
        if (!step->isDone()) return dt;
        step->stop();
        ++current_;
        currentStarted_ = false;
        if (isStopped()) return dt;  // a step's callback stopped this sequence
    }
    return dt - remaining;
}

void Sequence::stop() {
    // Just the step in progress needs stopping: earlier ones were stopped as they finished, and
    // later ones have not started.
    if (current_ < actions_.size() && currentStarted_ && !actions_[current_]->isStopped()) actions_[current_]->stop();
    Action::stop();
}

Sequence* Sequence::clone() const {
    Sequence* s = create(cloneAll(actions_));
    s->setTag(getTag());
    return s;
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        // Steps are taken from last to first and each is reversed; one whose reverse() gives null
        // is cloned and runs forwards.
        Action* r = (*it)->reverse();
        reversed.push_back(static_cast<FiniteTimeAction*>(r ? r : (*it)->clone()));
    }
    return create(reversed);
}

// ---- Spawn ------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    retainAll(s->actions_, actions);
    // The children run side by side, so the longest sets the duration.
    for (const FiniteTimeAction* a : s->actions_) s->duration_ = std::max(s->duration_, a->getDuration());
    s->autorelease();
    return s;
}

Spawn::~Spawn() { releaseAll(actions_); }

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

// Every unfinished child gets the full dt. Children of 0.2 and 0.5 seconds with dt 0.6 both
// finish, and the result is 0.5, the time of the slowest.
double Spawn::advance(double dt) {
    double used = 0;
    for (FiniteTimeAction* a : actions_) {
        // A finished child was already stopped, so it is neither advanced nor stopped again.
        if (a->isDone()) continue;
        used = std::max(used, a->advance(dt));
        if (a->isDone()) a->stop();
    }
    return isDone() ? used : dt;
}

bool Spawn::isDone() const {
    // Without children this is true at once, and advance() then uses no time.
    return std::all_of(actions_.begin(), actions_.end(), [](const FiniteTimeAction* a) { return a->isDone(); });
}

void Spawn::stop() {
    for (FiniteTimeAction* a : actions_)
        if (!a->isStopped()) a->stop();
    Action::stop();
}

Spawn* Spawn::clone() const {
    Spawn* s = create(cloneAll(actions_));
    s->setTag(getTag());
    return s;
}

// ---- Repeat -----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, std::uint64_t times) {
    // The action must not be null, as it is retained and asked for its duration right away.
    auto* r = new Repeat();
    r->inner_ = action;
    action->retain();
    r->times_ = times;
    r->duration_ = action->getDuration() * static_cast<double>(times);
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    count_ = 0;
    innerStarted_ = false;
    // With zero times the inner action never starts, and advance() returns 0, leaving the whole dt
    // to whatever follows.
    if (times_ > 0) startInner(inner_, innerStarted_, target);
}

// Leftover time flows into the next round: for an inner action of 0.5 seconds and dt 0.7, the
// first round takes 0.5 and the second starts with 0.2.
double Repeat::advance(double dt) {
    double remaining = dt;
    while (count_ < times_) {
        remaining -= advanceInner(inner_, innerStarted_, getTarget(), remaining);
        if (!inner_->isDone()) return dt;
        inner_->stop();
        innerStarted_ = false;
        ++count_;
        if (isStopped()) return dt;
        // An inner action without length would otherwise run all its rounds in one call. Three
        // rounds of an instant action thus take three calls, each reporting its whole dt as used.
        if (inner_->getDuration() <= Action::kTimeEpsilon) return dt;  // one round per frame
    }
    return dt - remaining;
}

void Repeat::stop() {
    // Between rounds the inner action is already stopped and innerStarted_ is false, so it is not
    // stopped twice.
    if (innerStarted_ && !inner_->isStopped()) inner_->stop();
    Action::stop();
}

Repeat* Repeat::clone() const {
    Repeat* r = create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
    r->setTag(getTag());
    return r;
}

// ---- RepeatForever ----------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    // As in Repeat, the action must not be null. No duration is set here, since the rounds have no
    // end.
    auto* r = new RepeatForever();
    r->inner_ = action;
    action->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerStarted_ = false;
    startInner(inner_, innerStarted_, target);
}

double RepeatForever::advance(double dt) {
    double remaining = dt;
    for (;;) {
        remaining -= advanceInner(inner_, innerStarted_, getTarget(), remaining);
        if (!inner_->isDone()) return dt;
        inner_->stop();
        innerStarted_ = false;
        // An inner action without length uses up no time, so the loop would never end without this
        // check. A longer one shortens the remaining time each round until a round is left
        // unfinished.
        if (isStopped() || inner_->getDuration() <= Action::kTimeEpsilon) return dt;
    }
}

void RepeatForever::stop() {
    if (innerStarted_ && !inner_->isStopped()) inner_->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    RepeatForever* r = create(static_cast<FiniteTimeAction*>(inner_->clone()));
    r->setTag(getTag());
    return r;
}

}  // namespace engine
