#pragma once
// Page 6: the windmill garden in a new arrangement. The squirrel at the bottom hugs when
// tapped, a bee buzzes round the page on a random loop, the windmill wheel spins, two flowers
// open, the tree crown drops leaves, clouds drift, and a spider and a rabbit pop out for a few
// seconds when their hint or hiding place is tapped. The squirrel chatters (one line a visit).

#include "WindmillGarden.h"

class Story6 : public WindmillGarden {
public:
    static Story6* create() { return createScreen<Story6>(); }
    static engine::Scene* createScene() { return createSceneWith<Story6>(); }

    Story6();

    void CreatePlayArea();
    void SquiralTapAnimation();
    void SpiderTapAction();
    void RabbitTapAnimation();
    void beeTapanimation();
    void beeTapReaction();

protected:
    void buildPicture() override;

private:
    void startSquirrel();
    void startBee();
    // A new random loop round the whole page; it replaces the bee's previous one.
    void startBeeFlight();
    void addChain();
};
